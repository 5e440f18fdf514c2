// Puzzle kinds on the test level: solving, gates withholding the solution, wrong presses
// (spoiling or starting over), the dial wrap, the delays, and the mend for a close-up
// whose item a puzzle uses up.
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
    openCells();
    const std::string c2 = puzzle(3) + "/c2";
    for (int expected : {2, 3, 4, 1, 2}) {
        tap(c2);
        EXPECT_EQ(frameOf(c2), expected);
    }
}

TEST_F(PuzzlesTest, CellsSetRightWhileTheGateIsShutSolveOnlyOnALaterMatchingTap) {
    newGame();
    openCells();
    tap(puzzle(3) + "/c1");  // 2, 1: the answer, but flag 1 is 0
    wait(300);
    EXPECT_EQ(clip(puzzle(3))->currentLabel(), "a2");
    EXPECT_TRUE(inputOn());
    grant({1});
    for (int i = 0; i < 4; ++i) tap(puzzle(3) + "/c2");  // a full cycle back to the answer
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
    tap(c1);
    EXPECT_EQ(frameOf(c1), 2);
    tap(c1);
    EXPECT_EQ(frameOf(c1), 1);  // wrap frame 3 is never seen
    tap(c1);
    tap(c2);  // both at 2 = the answer, gate 3 shut
    wait(300);
    EXPECT_EQ(clip(puzzle(5))->currentLabel(), "a2");
    grant({3});
    tap(c2);
    tap(c2);
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(clip(c1)->answers(PointerEvent::Tap));
    wait(140);
    EXPECT_EQ(clip(puzzle(5))->currentLabel(), "a3");
    EXPECT_FALSE(level()->DOWN_CLIP);  // the success leaves the inner view
    wait(200);
    EXPECT_EQ(flag(4), 1);
    EXPECT_EQ(clip(puzzle(5))->currentLabel(), "a4");
    EXPECT_TRUE(inputOn());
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
    press(c2);  // wrong first press
    for (const auto& b : {c1, c1, c2}) press(b);
    EXPECT_EQ(flag(9), 0);
    down();
    open(8);
    for (const auto& b : {c1, c1}) press(b);
    tap(c2);
    EXPECT_EQ(flag(9), 1);  // set by the solving press itself
    wait(300);
    EXPECT_EQ(clip(puzzle(8))->currentLabel(), "a2");
}

TEST_F(PuzzlesTest, APressWhileTheGateIsShutSpoilsTheAttempt) {
    newGame();
    toRoom(3);
    open(8);
    tap(puzzle(8) + "/c1");
    wait(300);
    grant({8});
    for (const char* b : {"/c1", "/c2"}) {
        tap(puzzle(8) + b);
        wait(300);
    }
    EXPECT_EQ(flag(9), 0);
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
    EXPECT_TRUE(level()->GME_ARRAY.empty());
    EXPECT_EQ(clip("IN_WIN_PAN")->currentLabel(), "empty");
    EXPECT_FALSE(clip("CloseBtn")->visible());
}

}  // namespace
}  // namespace lh::test
