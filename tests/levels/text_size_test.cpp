// Words a player is meant to read in a room view are large enough to read on a phone's
// 800 by 480 stage: the levels are played through by their walkthroughs, and after every tap,
// drag and wait with no zoom shot open, each text of the room (its walls and the closed views
// of its zoom shots) is measured. Anything smaller is drawn as plain marks in the room and
// read in its close-up.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "engine/level_engine.h"
#include "platform/draw_list.h"
#include "tests/levels/walkthrough_file.h"
#include "tests/support/play_fixture.h"

namespace lh::test {
namespace {

constexpr double kSmallestText = 9;  // stage pixels of type size

// Texts too small to read, by their words, with where they were first met.
using Faults = std::map<std::string, std::string>;

void measure(const DrawList& list, const std::string& when, Faults& faults) {
    for (const auto& item : list.items) {
        const auto* t = std::get_if<TextItem>(&item);
        if (!t || t->alpha <= 0 || t->color.a == 0 || t->text.find_first_not_of(' ') == std::string::npos) continue;
        const double size = t->size * t->scaleY;
        const bool onStage = t->x < Stage::kWidth && t->y < Stage::kHeight && t->x + t->width * t->scaleX > 0 &&
                             t->y + size > 0;
        if (onStage && size < kSmallestText && !faults.count(t->text)) {
            std::ostringstream why;
            why.precision(3);
            why << size << " px at (" << t->x << ", " << t->y << "), " << when;
            faults[t->text] = why.str();
        }
    }
}

class RoomText : public ::testing::TestWithParam<const char*> {};

TEST_P(RoomText, EveryWordInARoomViewIsLargeEnoughToRead) {
    Faults faults;
    int roomViews = 0;
    playWalkthrough(GetParam(), "room-text", [&](HeadlessGame& game, const runner::Command&, const std::string& when) {
        auto* level = dynamic_cast<LevelEngine*>(game.game.shell().currentLevel().get());
        if (!level || level->openShot != 0) return;
        const std::string view = level->levelClip()->currentLabel();
        if (view != "a1" && view != "a2" && view != "a3") return;
        const ClipPtr room = level->levelClip()->child("Clip" + view.substr(1));
        ASSERT_NE(room, nullptr) << "no room clip on " << view;
        ++roomViews;
        measure(buildDrawList(*room), when, faults);
    });
    EXPECT_GT(roomViews, 0) << "the walkthrough never stood in a room view";
    for (const auto& [words, why] : faults) ADD_FAILURE() << '"' << words << "\": " << why;
}

INSTANTIATE_TEST_SUITE_P(Levels, RoomText, ::testing::Values("level1.txt", "level2.txt", "level3.txt"),
                         [](const auto& info) {
                             std::string n = info.param;
                             return "Level" + n.substr(5, 1);
                         });

}  // namespace
}  // namespace lh::test
