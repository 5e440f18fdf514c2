#include "app/asset_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include "app/own_pages.h"
#include "platform/services/browser.h"
#include "tests/support/scratch.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

// An installed tree (prefix/bin, prefix/share/lanternhall/art) and a build's source tree,
// each with or without its art folder.
class AssetDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = ::lh::test::ScratchRoot::path() / ("lh_asset_dir_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "prefix" / "bin");
        fs::create_directories(root / "source" / "assets");
        fs::create_directories(root / "mine");
    }
    void TearDown() override { fs::remove_all(root); }
    void giveArt(const fs::path& dir) { fs::create_directories(dir / "art"); }

    AssetDirSearch search(const std::string& given = "") const {
        return {given, root / "prefix" / "bin", "../share/lanternhall", {root / "source" / "assets"}};
    }
    fs::path installed() const { return root / "prefix" / "share" / "lanternhall"; }
    fs::path built() const { return root / "source" / "assets"; }

    fs::path root;
};

TEST_F(AssetDirTest, TheInstalledDataComesBeforeTheBuildTree) {
    giveArt(built());
    EXPECT_EQ(findAssetDir(search()).dir, built()) << "not installed: the build tree";
    giveArt(installed());
    AssetDirFound found = findAssetDir(search());
    EXPECT_EQ(found.dir, installed());
    EXPECT_EQ(found.error, "");
}

TEST_F(AssetDirTest, AGivenFolderIsTheOnlyOneTried) {
    giveArt(installed());
    giveArt(built());
    giveArt(root / "mine");
    EXPECT_EQ(findAssetDir(search((root / "mine").string())).dir, root / "mine");

    // A given folder without art is an error, even though other folders hold art.
    const fs::path empty = root / "prefix";
    AssetDirFound found = findAssetDir(search(empty.string()));
    EXPECT_TRUE(found.dir.empty()) << found.dir;
    EXPECT_NE(found.error.find("--assets '" + empty.string() + "'"), std::string::npos) << found.error;
    EXPECT_NE(found.error.find((empty / "art").string()), std::string::npos) << found.error;
}

TEST_F(AssetDirTest, ARelativeGivenFolderIsMadeWhole) {
    giveArt(root / "mine");
    const fs::path before = fs::current_path();
    fs::current_path(root);
    AssetDirFound found = findAssetDir(search("mine"));
    fs::current_path(before);
    // The game may change folder later; the folder it keeps must not depend on that.
    EXPECT_EQ(found.dir, root / "mine");
}

TEST_F(AssetDirTest, NoArtAnywhereNamesEveryPlaceLookedAt) {
    fs::create_directories(installed());  // the folder alone, without its art, does not count
    AssetDirFound found = findAssetDir(search());
    EXPECT_TRUE(found.dir.empty());
    for (const fs::path& place : {installed() / "art", built() / "art"})
        EXPECT_NE(found.error.find(place.string()), std::string::npos) << found.error;
    EXPECT_NE(found.error.find("--assets DIR"), std::string::npos) << found.error;
}

// A build folder's data folder holds links to the source tree's art and pages; the pages
// open where the links lead, and nothing else of the source tree does.
TEST_F(AssetDirTest, PagesLinkedIntoTheDataFolderOpenAndNothingElseOfTheirTree) {
    const fs::path data = root / "build" / "share" / "lanternhall";
    fs::create_directories(data);
    fs::create_directories(root / "source" / "docs" / "walkthroughs" / "level1");
    fs::create_directories(root / "source" / "docs" / "privacy");
    std::ofstream(root / "source" / "docs" / "walkthroughs" / "level1" / "index.html") << "step 1";
    std::ofstream(root / "source" / "docs" / "privacy" / "index.html") << "privacy";
    std::ofstream(root / "source" / "docs" / "notes.html") << "not a page of the game";
    fs::create_directory_symlink(root / "source" / "docs" / "walkthroughs", data / "walkthroughs");
    fs::create_directory_symlink(root / "source" / "docs" / "privacy", data / "privacy");
    fs::create_directory_symlink(root / "source" / "docs", data / "docs");

    useAssetDir(data);
    const std::vector<fs::path> folders = ownPageFolders();
    useAssetDir({});
    const std::string pages = fileAddress(data);
    EXPECT_TRUE(isLocalPageAddress(pages + "walkthroughs/level1/index.html#step-1", folders));
    EXPECT_TRUE(isLocalPageAddress(pages + "privacy/index.html", folders));
    EXPECT_FALSE(isLocalPageAddress(pages + "docs/notes.html", folders)) << "a link to elsewhere in the tree";
    EXPECT_FALSE(isLocalPageAddress(fileAddress(root / "source" / "docs") + "notes.html", folders));
}

}  // namespace
}  // namespace lh
