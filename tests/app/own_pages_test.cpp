#include "app/own_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/services/browser.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

TEST(OwnPages, AFoldersAddressEscapesAllButPlainPathCharacters) {
    EXPECT_EQ(fileAddress("/usr/share/lanternhall"), "file:///usr/share/lanternhall/");
    EXPECT_EQ(fileAddress("/usr/share/lanternhall/"), "file:///usr/share/lanternhall/");
    // Dot steps are resolved before escaping: `.` goes and `x/..` cancels out, leaving `games/lh`.
    EXPECT_EQ(fileAddress("/home/Ann Lee/games/./x/../lh"), "file:///home/Ann%20Lee/games/lh/");
    EXPECT_EQ(fileAddress("/tmp/a#b?c%d\"$(id)"), "file:///tmp/a%23b%3Fc%25d%22%24%28id%29/");
    // Escaping works byte by byte: the one letter here is two bytes in UTF-8, C3 and BC, and gives
    // two escapes.
    EXPECT_EQ(fileAddress("/m\xc3\xbcsic"), "file:///m%C3%BCsic/");
}

// Whatever the folder's name, its pages' addresses are ones the browser opens.
TEST(OwnPages, AFoldersPagesOpenWhateverItsName) {
    const fs::path root = fs::temp_directory_path() / ("lh_own_pages_names_" + std::to_string(::getpid()));
    for (const char* name : {"Ann Lee/games", "a#b?c%d\"$(id)", "x/../y", "m\xc3\xbcsic"}) {
        const fs::path folder = root / name;
        fs::create_directories(folder / "walkthroughs" / "level1");
        std::ofstream(folder / "walkthroughs" / "level1" / "index.html") << "<p>step 3</p>\n";
        // For `x/../y` the address already names `y`, while the allowed folder is passed
        // unresolved; the check has to see both as one place.
        EXPECT_TRUE(isLocalPageAddress(fileAddress(folder) + "walkthroughs/level1/index.html#step-3", {folder})) << name;
    }
    fs::remove_all(root);
}

TEST(OwnPages, TheDataFolderWhenItHoldsThePagesElseTheSourceTree) {
    const fs::path root = fs::temp_directory_path() / ("lh_own_pages_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path data = root / "share" / "lanternhall", source = root / "source" / "docs";
    fs::create_directories(data / "art");
    fs::create_directories(source);
    // The data folder exists here and even holds `art`, so it is the `walkthroughs` folder inside
    // that decides, not the folder itself.
    EXPECT_EQ(ownPagesAddress(data, source), "") << "neither holds the pages";
    fs::create_directories(source / "walkthroughs");
    EXPECT_EQ(ownPagesAddress(data, source), fileAddress(source)) << "run from a build: the source tree's";
    fs::create_directories(data / "walkthroughs");
    EXPECT_EQ(ownPagesAddress(data, source), fileAddress(data)) << "installed: its own copy first";
    EXPECT_EQ(ownPagesAddress(data, ""), fileAddress(data)) << "a package's build knows no source tree";
    fs::remove_all(root);
}

}  // namespace
}  // namespace lh
