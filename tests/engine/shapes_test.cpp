// Zoom-shot shapes on the test level: each path from the first opening to its settle
// label, and the reopening at the final label.
#include "engine_fixture.h"

namespace lh::test {
namespace {

class ShapesTest : public EngineTest {};

TEST_F(ShapesTest, ItemOnlyOffersItsItemAndCompletesOnceTakenAndClosed) {
    newGame();
    open(1);
    EXPECT_EQ(level()->openShot(), 1);
    EXPECT_TRUE(clip("DownBtn")->visible());
    EXPECT_FALSE(clip("RightBtn")->visible());
    take(1, 1);
    EXPECT_EQ(level()->heldItems(), std::vector<int>{1});
    EXPECT_EQ(level()->takenFlags()[1], 1);
    down();
    // The picture on the closed view is gone and the zoom shot no longer opens.
    EXPECT_FALSE(clip(zoom(1) + "/obj1_0")->visible());
    EXPECT_EQ(level()->zoomShotDone()[1], 1);
    open(1);
    EXPECT_EQ(level()->openShot(), 0);
}

TEST_F(ShapesTest, RevealRunsFromTheDropThroughMarkToSettleAndEndsWithInputOn) {
    newGame();
    grant({}, {1});
    open(2);
    EXPECT_EQ(clip(puzzle(2))->currentLabel(), "a1");
    drag(1, puzzle(2) + "/hitMc");
    EXPECT_EQ(flag(1), 1);
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(level()->heldItems().empty());
    wait(400);
    EXPECT_EQ(clip(puzzle(2))->currentLabel(), "a3");
    EXPECT_FALSE(clip(puzzle(2))->isPlaying());
    EXPECT_TRUE(inputOn());
    // Reopened, it stands at its final label at once, offering what is not yet taken.
    down();
    open(2);
    EXPECT_EQ(clip(puzzle(2))->currentLabel(), "a3");
    EXPECT_TRUE(clip(puzzle(2) + "/obj2_0")->visible());
    EXPECT_TRUE(inputOn());
    take(2, 2);
    down();
    EXPECT_EQ(clip(zoom(2) + "/m2_2")->currentLabel(), "a2");
    EXPECT_FALSE(clip(zoom(2) + "/m2_2/obj2_0")->visible());
}

TEST_F(ShapesTest, TwoStageRevealReplaysItsSecondStretchOnEveryOpening) {
    newGame();
    grant({}, {3});
    open(4);
    drag(3, puzzle(4) + "/hitMc");
    EXPECT_EQ(flag(3), 1);
    wait(600);
    EXPECT_EQ(clip(puzzle(4))->currentLabel(), "a5");
    EXPECT_TRUE(inputOn());
    down();
    open(4);
    // Skips to "a3", plays on; locked from "a4" until it settles at "a5".
    EXPECT_EQ(clip(puzzle(4))->currentLabel(), "a3");
    EXPECT_TRUE(clip(puzzle(4))->isPlaying());
    EXPECT_TRUE(inputOn());
    wait(150);
    EXPECT_EQ(clip(puzzle(4))->currentLabel(), "a4");
    EXPECT_FALSE(inputOn());
    wait(300);
    EXPECT_EQ(clip(puzzle(4))->currentLabel(), "a5");
    EXPECT_TRUE(inputOn());
}

TEST_F(ShapesTest, TapThenPuzzleArmsClickmcAndOpensAtItsFinalLabelOnceSolved) {
    newGame();
    grant({1});
    open(3);
    EXPECT_EQ(clip(puzzle(3))->currentLabel(), "a1");
    tap(puzzle(3) + "/clickmc");
    EXPECT_EQ(clip(puzzle(3))->currentLabel(), "a2");
    tap(puzzle(3) + "/c1");  // cells to 2, 1
    wait(100);
    EXPECT_EQ(clip(puzzle(3))->currentLabel(), "a3");
    wait(400);
    EXPECT_EQ(flag(2), 1);
    EXPECT_EQ(clip(puzzle(3))->currentLabel(), "a4");
    EXPECT_TRUE(inputOn());
    down();
    open(3);
    EXPECT_EQ(clip(puzzle(3))->currentLabel(), "a4");
    EXPECT_TRUE(clip(puzzle(3) + "/obj3_0")->visible());
}

TEST_F(ShapesTest, LookSetsItsFlagOnOpeningWithoutTouchingTheLock) {
    newGame();
    toRoom(3);
    open(10);
    EXPECT_EQ(flag(14), 1);
    EXPECT_TRUE(inputOn());
    down();
    open(10);  // an empty completion list never completes
    EXPECT_EQ(level()->openShot(), 10);
}

TEST_F(ShapesTest, InnerViewFirstDownReturnsToTheFirstLabelSecondCloses) {
    newGame();
    toRoom(2);
    open(5);
    tap(puzzle(5) + "/clickmc");
    EXPECT_TRUE(level()->innerViewOpen());
    EXPECT_EQ(clip(puzzle(5))->currentLabel(), "a2");
    down();
    EXPECT_FALSE(level()->innerViewOpen());
    EXPECT_EQ(level()->openShot(), 5);
    EXPECT_EQ(clip(puzzle(5))->currentLabel(), "a1");
    EXPECT_TRUE(clip(puzzle(5) + "/clickmc")->answers(PointerEvent::Tap));
    down();
    EXPECT_EQ(level()->openShot(), 0);
}

TEST_F(ShapesTest, ClosedViewShowsProgressSetElsewhereOnTheNextRoomEntry) {
    newGame();
    grant({5});  // item 4 placed in zoom shot 6
    toRoom(2);
    EXPECT_EQ(clip(zoom(6) + "/m6_2")->currentLabel(), "a1");
    EXPECT_TRUE(clip(zoom(6) + "/m6_2/s_4")->visible());
    EXPECT_FALSE(clip(zoom(6) + "/m6_2/s_5")->visible());
    grant({7});
    toRoom(1);
    toRoom(2);
    EXPECT_EQ(clip(zoom(6) + "/m6_2")->currentLabel(), "a2");
}

}  // namespace
}  // namespace lh::test
