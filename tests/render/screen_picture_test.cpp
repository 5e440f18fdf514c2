// Pictures of the game's screens as the program itself takes them: the real lanternhall
// program plays a script without a window and saves the stage with --screenshot; the picture
// must look like the committed reference of that screen (see reference.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/sdl/png.h"
#include "process.h"
#include "reference.h"
#include "tests/support/scratch.h"

namespace lh::test {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = LH_PROGRAM;
const fs::path kScreens = LH_SCREEN_SCRIPT_DIR;

class ScreenPicture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = ::lh::test::ScratchRoot::path() / ("lh_screens_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    Ran screenshot(const fs::path& script, const fs::path& out) {
        return runToEnd({kProgram.string(), "--headless", "--script", script.string(), "--data-dir",
                         (dir_ / "data").string(), "--screenshot", out.string()},
                        {}, dir_);
    }
    fs::path dir_;
};

TEST_F(ScreenPicture, ScreensLookLikeTheirReferences) {
    for (const char* screen : {"title", "instructions", "level_select", "unlock_dialog"}) {
        SCOPED_TRACE(screen);
        fs::path out = dir_ / (std::string(screen) + ".png");
        Ran r = screenshot(kScreens / (std::string(screen) + ".txt"), out);
        ASSERT_EQ(r.status, 0) << r.output;
        render::Image picture = render::readPng(out);
        EXPECT_EQ(picture.width, 800);
        EXPECT_EQ(picture.height, 480);
        expectLooksLikeReference(picture, std::string("screen_") + screen);
    }
}

// Two screens must not pass for one another: the comparison sees the dialog come up.
TEST_F(ScreenPicture, TheDialogMakesADifferentPicture) {
    fs::path select = dir_ / "select.png", dialog = dir_ / "dialog.png";
    ASSERT_EQ(screenshot(kScreens / "level_select.txt", select).status, 0);
    ASSERT_EQ(screenshot(kScreens / "unlock_dialog.txt", dialog).status, 0);
    render::ImageDifference d =
        render::compareImages(render::readPng(select), render::readPng(dialog), kPictureTolerance);
    EXPECT_GT(d.pixels, 800 * 480 / 4) << "the dialog and its shade cover most of the screen";
}

TEST_F(ScreenPicture, APictureThatCannotBeWrittenSaysWhere) {
    fs::path out = dir_ / "no_such_folder" / "title.png";
    Ran r = screenshot(kScreens / "title.txt", out);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(out.string()), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace lh::test
