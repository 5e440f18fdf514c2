// The exit door: the key closes its zoom shot by itself, the door opens in the room and
// hands over to the ad break, which ends on the level complete page.
#include "engine_fixture.h"

namespace lh::test {
namespace {

class DoorTest : public EngineTest {
protected:
    void useKey() {
        grant({}, {6});
        toRoom(3);
        open(9);
        drag(6, puzzle(9) + "/hitMc");
    }
};

TEST_F(DoorTest, KeyDropClosesTheZoomShotByItselfAndTheDoorOpens) {
    newGame();
    useKey();
    EXPECT_EQ(flag(10), 1);
    wait(200);  // to "a3"
    EXPECT_EQ(clip(puzzle(9))->currentLabel(), "a3");
    EXPECT_EQ(level()->openShot(), 9);
    wait(120);
    EXPECT_EQ(flag(11), 1);
    EXPECT_EQ(level()->openShot(), 0);
    // The door swings open in the room: arrows gone, input locked, the level finished.
    EXPECT_EQ(flag(12), 1);
    EXPECT_FALSE(clip("LeftBtn")->visible());
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(shell().lifecycle().levelFinished());
    EXPECT_EQ(level()->zoomShotDone()[9], 1);
    wait(300);
    EXPECT_EQ(clip(zoom(9) + "/m9_2/door")->currentLabel(), "a3");
    EXPECT_TRUE(shell().adBreakClip()->visible());
}

TEST_F(DoorTest, AdBreakEndsOnTheCompletePageWithAnEmptyStore) {
    newGame();
    useKey();
    run("wait 8000\nads dismiss\nwait 3000");
    EXPECT_EQ(clip("")->currentLabel(), "FinalPage");
    EXPECT_EQ(clip("total_txt")->text(), std::to_string(level()->score()));
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(runner::dumpState(*g)["stores"][testStore()].is_null());
    EXPECT_EQ(level()->progressFlags(), std::vector<int>(16, 0));
    // Run again for the same completion: the same page and state.
    auto before = level()->dump();
    shell().builtLevel(1)->showCompletePage();
    EXPECT_EQ(level()->dump(), before);
    EXPECT_EQ(clip("")->currentLabel(), "FinalPage");
}

TEST_F(DoorTest, KeyDroppedPastTheFirstLabelDoesNotCount) {
    newGame();
    grant({}, {6});
    toRoom(3);
    open(9);
    clip(puzzle(9))->gotoAndStop(5);  // within "a2", past its action
    drag(6, puzzle(9) + "/hitMc");
    EXPECT_EQ(flag(10), 0);
}

TEST_F(DoorTest, ContinuingWithTheDoorAlreadyOpenGoesStraightToTheCompletePage) {
    newGame();
    grant({10, 11, 12});
    toRoom(3);
    EXPECT_EQ(clip("")->currentLabel(), "FinalPage");
}

TEST_F(DoorTest, PlayAgainLeadsToTheIntroPageWithoutContinue) {
    newGame();
    grant({10, 11, 12});
    toRoom(3);
    ASSERT_EQ(clip("")->currentLabel(), "FinalPage");
    const int score = level()->score();
    tap("again_btn");
    EXPECT_EQ(clip("")->currentLabel(), "PLAYPAGE");
    EXPECT_EQ(clip("LOADBTN")->currentFrame(), 1);
    tap("Play_level");
    wait(1000);
    EXPECT_EQ(level()->score(), score + 7);
}

TEST_F(DoorTest, NextLevelLeavesForTheLevelSelectScreen) {
    newGame();
    grant({10, 11, 12});
    toRoom(3);
    tap("NextLevel");
    EXPECT_EQ(shell().builtLevel(1), nullptr);
    EXPECT_EQ(shell().rootClip()->currentLabel(), "a4");
}

}  // namespace
}  // namespace lh::test
