#include "app/asset_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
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

}  // namespace
}  // namespace lh
