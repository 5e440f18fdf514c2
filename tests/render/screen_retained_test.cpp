// The game's screens drawn the way the window draws them, over the frame before and only where
// something changed, against the same frames drawn whole: each screen's script played in this
// process without a window, every frame's list kept, and the pictures compared along the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "app/runner/script.h"
#include "platform/draw_list.h"
#include "retained.h"
#include "tests/support/scratch.h"

namespace lh::test {
namespace {

namespace fs = std::filesystem;

const fs::path kScreens = LH_SCREEN_SCRIPT_DIR;

std::vector<DrawList> framesOf(const std::string& screen, const fs::path& data) {
    std::ifstream f(kScreens / (screen + ".txt"));
    std::stringstream text;
    text << f.rdbuf();
    HeadlessGame game(data);
    std::vector<DrawList> frames;
    Stage& stage = game.game.stage();
    stage.onFrame("keep_each_frame", [&] {
        DrawList list = buildDrawList(stage);
        if (frames.empty() || !(list == frames.back())) frames.push_back(std::move(list));
    });
    std::ostringstream out;
    runner::Runner(game, out).run(runner::parseScript(text.str()));
    return frames;
}

TEST(ScreenRetained, EveryScreenDrawnOverItsFramesBeforeIsTheWholePicture) {
    fs::path data = ::lh::test::ScratchRoot::path() / ("lh_retained_" + std::to_string(::getpid()));
    for (const char* screen : {"title", "instructions", "level_select", "unlock_dialog"}) {
        SCOPED_TRACE(screen);
        fs::remove_all(data);
        fs::create_directories(data);
        std::vector<DrawList> frames = framesOf(screen, data);
        ASSERT_GE(frames.size(), 2u) << "the screen's script shows more than one picture";
        RetainedCanvas canvas;
        long partial = 0;
        // Every frame is drawn over the one before; every eighth and the last are compared.
        for (size_t i = 0; i < frames.size(); ++i) {
            if (i % 8 == 0 || i + 1 == frames.size()) {
                expectSameAsWhole(canvas, frames[i], std::string(screen) + ", frame " + std::to_string(i));
            } else {
                canvas.draw(frames[i]);
            }
            if (!canvas.frame().redrewWhole()) ++partial;
        }
        EXPECT_GT(partial, 0) << "some frames changed only a part of the screen";
    }
    fs::remove_all(data);
}

// A room turn and a close-up change most of the window, and such a frame is drawn whole; the
// frames between change parts of it. Either way each must be the whole picture.
TEST(ScreenRetained, RoomTurnsAndCloseUpsDrawnOverTheirFramesBeforeAreTheWholePicture) {
    fs::path data = ::lh::test::ScratchRoot::path() / ("lh_retained_rooms_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    std::vector<DrawList> frames = framesOf("room_turns", data);
    ASSERT_GE(frames.size(), 2u);
    for (Kept kept : {Kept::InTextures, Kept::OnCanvas}) {
        SCOPED_TRACE(nameOf(kept));
        RetainedCanvas canvas(800, 480, kept);
        int whole = 0, partial = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            canvas.draw(frames[i]);
            if (canvas.frame().redrewWhole()) ++whole;
            else ++partial;
            // Frames drawn whole, every eighth and the last are compared.
            if (!canvas.frame().redrewWhole() && i % 8 != 0 && i + 1 != frames.size()) continue;
            // Drawn again the same way, nothing changes: the frame now on the canvas is compared.
            expectSameAsWhole(canvas, frames[i], "frame " + std::to_string(i));
        }
        // Each room turn and each close-up opened or shut.
        EXPECT_GE(whole, 6) << partial << " frames drawn in part of " << frames.size();
        EXPECT_GT(partial, 0);
    }
    fs::remove_all(data);
}

}  // namespace
}  // namespace lh::test
