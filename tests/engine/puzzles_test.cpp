// Puzzle kinds on the test level: solving, gates withholding the solution, wrong presses
// (spoiling or starting over), the dial wrap, the delays, the mend for a close-up whose item
// a puzzle uses up, and a game saved between the solving tap and the success animation.
#include <algorithm>
#include <ostream>
#include <vector>

#include "engine_fixture.h"

namespace lh::test {
namespace {

class PuzzlesTest : public EngineTest {
protected:
    void openCells() {
        open(3);
        tap(puzzle(3) + "/clickmc");
    }
    int frameOf(const std::string& path) { return clip(path)->currentFrame(); }
};

TEST_F(PuzzlesTest, CellsCycleThroughAllTheirFramesBackToTheFirst) {
    newGame();
    grant({1});  // the cells' gate
    openCells();
    const std::string c2 = puzzle(3) + "/c2";
    for (int expected : {2, 3, 4, 1, 2}) {
        tap(c2);
        EXPECT_EQ(frameOf(c2), expected);
    }
}

TEST_F(PuzzlesTest, CellsSleepWhileTheGateIsShutAndSolveOnTheFirstMatchingTapAfter) {
    newGame();
    openCells();
    tap(puzzle(3) + "/c1");  // it would make 2, 1, the answer, but flag 1 is 0
    wait(300);
    EXPECT_EQ(frameOf(puzzle(3) + "/c1"), 1) << "a sleeping cell does not turn";
    EXPECT_EQ(clip(puzzle(3))->currentLabel(), "a2");
    EXPECT_TRUE(inputOn());
    grant({1});
    for (int i = 0; i < 4; ++i) tap(puzzle(3) + "/c2");  // a full cycle, the answer not yet made
    EXPECT_TRUE(inputOn());
    tap(puzzle(3) + "/c1");
    EXPECT_FALSE(inputOn());
    wait(99);
    EXPECT_EQ(clip(puzzle(3))->currentLabel(), "a2");
    wait(1);
    EXPECT_EQ(clip(puzzle(3))->currentLabel(), "a3");
}

TEST_F(PuzzlesTest, DialsWrapBeforeTheirWrapFrameAndCountOnlyWithTheGateOpen) {
    newGame();
    toRoom(2);
    open(5);
    tap(puzzle(5) + "/clickmc");
    const std::string c1 = puzzle(5) + "/c1", c2 = puzzle(5) + "/c2";
    tap(c1);  // gate 3 shut: the dial sleeps
    wait(300);
    EXPECT_EQ(frameOf(c1), 1);
    grant({3});
    tap(c1);
    EXPECT_EQ(frameOf(c1), 2);
    tap(c1);
    EXPECT_EQ(frameOf(c1), 1);  // wrap frame 3 is never seen
    tap(c1);
    EXPECT_EQ(clip(puzzle(5))->currentLabel(), "a2");
    tap(c2);  // both at 2 = the answer
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(clip(c1)->answers(PointerEvent::Tap));
    wait(140);
    EXPECT_EQ(clip(puzzle(5))->currentLabel(), "a3");
    EXPECT_FALSE(level()->innerViewOpen());  // the success leaves the inner view
    wait(200);
    EXPECT_EQ(flag(4), 1);
    EXPECT_EQ(clip(puzzle(5))->currentLabel(), "a4");
    EXPECT_TRUE(inputOn());
}

// A puzzle whose gates are shut shows it: its controls are dimmed until the gates open, and
// wake the moment the gate opens while they are shown, or at the next opening.
TEST_F(PuzzlesTest, GatedControlsLookAsleepUntilTheirGatesOpen) {
    newGame();
    openCells();
    const std::string c1 = puzzle(3) + "/c1", c2 = puzzle(3) + "/c2";
    EXPECT_DOUBLE_EQ(clip(c1)->alpha(), zs::kAsleepAlpha);
    EXPECT_DOUBLE_EQ(clip(c2)->alpha(), zs::kAsleepAlpha);
    const double home = clip(c2)->x();
    tap(c2);
    EXPECT_NE(clip(c2)->x(), home) << "the tap is answered with a shake";
    EXPECT_EQ(lastSound(), "Wrong");
    wait(300);
    EXPECT_EQ(clip(c2)->x(), home);
    EXPECT_EQ(frameOf(c2), 1);
    EXPECT_DOUBLE_EQ(clip(c1)->alpha(), zs::kAsleepAlpha) << "still shut";
    levelAccess()->setFlag(1);  // as the game opens a gate
    EXPECT_DOUBLE_EQ(clip(c1)->alpha(), 1.0);
    EXPECT_DOUBLE_EQ(clip(c2)->alpha(), 1.0);
    tap(c2);
    EXPECT_EQ(frameOf(c2), 2);
    EXPECT_EQ(lastSound(), "Tick");

    down();
    toRoom(2);
    open(5);
    tap(puzzle(5) + "/clickmc");
    EXPECT_DOUBLE_EQ(clip(puzzle(5) + "/c1")->alpha(), zs::kAsleepAlpha);
    grant({3});
    down();
    tap(puzzle(5) + "/clickmc");
    EXPECT_DOUBLE_EQ(clip(puzzle(5) + "/c1")->alpha(), 1.0) << "the gate opened meanwhile: awake on the next entry";
}

TEST_F(PuzzlesTest, ResetPressesGlowThenStartOverAfterAWrongPress) {
    newGame();
    toRoom(2);
    open(7);
    const std::string c1 = puzzle(7) + "/c1", c2 = puzzle(7) + "/c2", lamp = puzzle(7) + "/lamp";
    tap(c1);  // wrong: the order is 2, 1
    EXPECT_EQ(frameOf(c1), 2);
    EXPECT_TRUE(clip(c1)->glow().active());
    EXPECT_FALSE(inputOn());
    wait(300);
    EXPECT_EQ(frameOf(c1), 1);
    EXPECT_FALSE(clip(c1)->glow().active());
    EXPECT_TRUE(inputOn());
    tap(c2);
    wait(300);
    EXPECT_EQ(frameOf(lamp), 1);
    tap(c1);  // the next press counted as the second
    EXPECT_EQ(flag(8), 1);
    EXPECT_EQ(frameOf(lamp), 2);
    wait(300);
    EXPECT_EQ(clip(puzzle(7))->currentLabel(), "a2");
    wait(300);
    EXPECT_EQ(clip(puzzle(7))->currentLabel(), "a3");
    EXPECT_TRUE(inputOn());
}

TEST_F(PuzzlesTest, PressesWithoutResetAreSpoiledByOneWrongPressUntilReopened) {
    newGame();
    grant({8});
    toRoom(3);
    open(8);
    const std::string c1 = puzzle(8) + "/c1", c2 = puzzle(8) + "/c2";
    auto press = [&](const std::string& b) {
        tap(b);
        wait(300);
    };
    press(c1);
    EXPECT_EQ(clip(c1)->alpha(), 1.0);
    const std::size_t clean = sounds().size();
    press(c1);
    EXPECT_EQ(lastSound(), "Tick") << "a press that counts ticks";
    tap(c1);  // the order wants c2 now: this press spoils the attempt
    EXPECT_EQ(lastSound(), "Wrong");
    EXPECT_LT(clip(c1)->alpha(), 1.0) << "the spoiled buttons look it";
    EXPECT_LT(clip(c2)->alpha(), 1.0);
    EXPECT_TRUE(clip(c1)->glow() == zs::wrongFlash()) << "the spoiling press flashes red";
    wait(300);
    for (const auto& b : {c2, c1, c1, c2}) press(b);
    EXPECT_EQ(std::count(sounds().begin() + static_cast<std::ptrdiff_t>(clean), sounds().end(), "Wrong"), 1)
        << "only the spoiling press sounds wrong";
    EXPECT_EQ(flag(9), 0);
    down();
    open(8);
    EXPECT_EQ(clip(c1)->alpha(), 1.0) << "a new opening, a fresh attempt";
    EXPECT_EQ(clip(c2)->alpha(), 1.0);
    for (const auto& b : {c1, c1}) press(b);
    tap(c2);
    EXPECT_EQ(flag(9), 1);  // set by the solving press itself
    EXPECT_EQ(lastSound(), "Solved");
    wait(300);
    EXPECT_EQ(clip(puzzle(8))->currentLabel(), "a2");
}

TEST_F(PuzzlesTest, APressWhileTheGateIsShutIsRefusedAndCountsForNothing) {
    newGame();
    toRoom(3);
    open(8);
    tap(puzzle(8) + "/c1");
    EXPECT_FALSE(clip(puzzle(8) + "/c1")->glow().active());
    wait(300);
    grant({8});
    for (const char* b : {"/c1", "/c1", "/c2"}) {
        tap(puzzle(8) + b);
        wait(300);
    }
    EXPECT_EQ(flag(9), 1);
}

TEST_F(PuzzlesTest, UsingUpTheItemWhoseCloseUpIsShownClosesTheWindow) {
    newGame();
    grant({8}, {2});
    pressIcon(2);
    ASSERT_EQ(clip("IN_WIN_PAN")->currentLabel(), "a1");
    toRoom(3);
    open(8);
    for (const char* b : {"/c1", "/c1", "/c2"}) {
        tap(puzzle(8) + b);
        wait(300);
    }
    ASSERT_EQ(flag(9), 1);
    EXPECT_TRUE(level()->heldItems().empty());
    EXPECT_EQ(clip("IN_WIN_PAN")->currentLabel(), "empty");
    EXPECT_FALSE(clip("CloseBtn")->visible());
}

// A game saved in the moment between the solving tap and the success animation (the
// application sent to the background) keeps the solve, with the item the puzzle used up.
struct SavedSolve {
    const char* name;
    int zoom;
    std::vector<int> flags;  // the gates, open
    std::vector<int> items;  // held beforehand
    std::vector<const char*> taps;  // below the puzzle clip, the last one solves
    int gapMs;               // after each tap but the last
    int goal;
    int usedUp;              // 0: none
};

void PrintTo(const SavedSolve& c, std::ostream* out) { *out << c.name; }

class PuzzleSavedAtTheSolve : public EngineTest, public ::testing::WithParamInterface<SavedSolve> {};

TEST_P(PuzzleSavedAtTheSolve, KeepsTheSolveAndWhatItUsedUp) {
    const SavedSolve& c = GetParam();
    newGame();
    for (int f : c.flags) levelAccess()->setStoredFlag(f, 1);
    for (int k : c.items) grant({}, {k});
    toRoom(roomOf(level()->tables(), c.zoom));
    open(c.zoom);
    for (std::size_t i = 0; i < c.taps.size(); ++i) {
        tap(puzzle(c.zoom) + "/" + c.taps[i]);
        if (i + 1 < c.taps.size()) wait(c.gapMs);
    }
    EXPECT_EQ(flag(c.goal), 1) << "set by the solving tap";
    if (c.usedUp) {
        EXPECT_FALSE(held(c.usedUp));
    }
    run("deactivate");

    restart();
    toIntroPage();
    tap("LOADBTN");
    EXPECT_EQ(flag(c.goal), 1);
    if (c.usedUp) {
        EXPECT_TRUE(taken(c.usedUp));
        EXPECT_FALSE(held(c.usedUp));
    }
    // The close-up comes back past its puzzle, settled on its last label.
    ASSERT_EQ(level()->openShot(), c.zoom);
    const auto settled = "a" + std::to_string(level()->tables().zoomShots[c.zoom].labels.size());
    EXPECT_EQ(clip(puzzle(c.zoom))->currentLabel(), settled);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PuzzleSavedAtTheSolve,
    ::testing::Values(SavedSolve{"Cells", 3, {1}, {}, {"clickmc", "c1"}, 0, 2, 0},
                      SavedSolve{"Dials", 5, {3}, {}, {"clickmc", "c1", "c2"}, 0, 4, 0},
                      SavedSolve{"OrderedReset", 7, {}, {}, {"c2", "c1"}, 350, 8, 0},
                      SavedSolve{"OrderedPress", 8, {8}, {2}, {"c1", "c1", "c2"}, 350, 9, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
