// The level controller and the controls beside the rooms: counters and their pauses,
// home, hint, the network watch, and a level the shell has let go of.
#include "engine_fixture.h"

namespace lh::test {
namespace {

class ControllerTest : public EngineTest {
protected:
    std::string scoreText() { return clip("Scoretxt")->text().value_or(""); }
    std::string timeText() { return clip("TimeTxt")->text().value_or(""); }
};

TEST_F(ControllerTest, NewGameStartsInTheFirstRoomWithEverythingAtZero) {
    newGame();
    EXPECT_EQ(level()->progressFlags(), std::vector<int>(16, 0));
    EXPECT_EQ(level()->zoomShotDone(), std::vector<int>(12, 0));
    EXPECT_TRUE(level()->heldItems().empty());
    EXPECT_TRUE(shell().gameStarted());
    EXPECT_FALSE(clip("HomeMc")->visible());
    EXPECT_FALSE(clip("popUp")->visible());
}

TEST_F(ControllerTest, CountersStandStillWhilePausedAndGoOnFromWhereTheyStood) {
    newGame();
    wait(3000);
    EXPECT_EQ(level()->score(), 21);
    EXPECT_EQ(timeText(), "477");
    struct Pause { const char* what; std::function<void()> on, off; };
    const std::vector<Pause> pauses = {
        {"home dialog", [&] { tap("HOME_BTN"); }, [&] { tap("HomeMc/hmeNoBtn"); }},
        {"no network", [&] { run("network off"); }, [&] { run("network on"); }},
        {"deactivated", [&] { run("deactivate"); }, [&] { run("activate"); }},
    };
    for (const auto& p : pauses) {
        SCOPED_TRACE(p.what);
        const int score = level()->score(), time = level()->timeCount();
        p.on();
        wait(3000);
        EXPECT_EQ(level()->score(), score);
        EXPECT_EQ(level()->timeCount(), time);
        p.off();
        if (clip("popUp")->visible() || clip("HomeMc")->visible()) wait(1);
        wait(2000);
        EXPECT_EQ(level()->score(), score + 14);
        EXPECT_EQ(level()->timeCount(), time - 2);
    }
}

TEST_F(ControllerTest, TimeCounterShows480AgainAfter480TicksAndNothingElseHappens) {
    newGame();
    wait(479 * 1000);
    EXPECT_EQ(timeText(), "1");
    wait(1000);
    EXPECT_EQ(timeText(), "480");
    EXPECT_EQ(clip("")->currentLabel(), "a1");
    wait(1000);
    EXPECT_EQ(timeText(), "479");
    EXPECT_EQ(scoreText(), std::to_string(7 * 481));
}

// The home dialog answers while a step of the level holds the input lock (a quick player's
// yes as a close-up slides in): the step's own end, which would let the lock go, dies with
// the level, and the level select must not be left locked for good.
TEST_F(ControllerTest, HomeYesUnderTheInputLockLeavesTheLevelSelectAnswering) {
    newGame();
    wait(2000);
    tap("HOME_BTN");
    shell().lockInput();
    tap("HomeMc/hmeYesBtn");
    EXPECT_EQ(shell().rootClip()->currentLabel(), "a4");
    EXPECT_TRUE(shell().rootClip()->inputEnabled());
}

TEST_F(ControllerTest, HomeYesSavesLeavesAndTheDroppedLevelLeavesNothingRunning) {
    newGame();
    wait(2000);
    tap("HOME_BTN");
    EXPECT_TRUE(clip("HomeMc")->visible());
    tap("HomeMc/hmeYesBtn");
    EXPECT_EQ(shell().builtLevel(1), nullptr);
    EXPECT_FALSE(shell().gameStarted());
    EXPECT_FALSE(shell().homeDialogUp());
    EXPECT_EQ(shell().rootClip()->currentLabel(), "a4");
    auto saved = runner::dumpState(*g)["stores"][testStore()];
    ASSERT_FALSE(saved.is_null());
    EXPECT_EQ(saved["Score"], 14);
    // Into the level again: one new level object; the old one's counters and network
    // watch are gone, so only the new one's ticks count and a network loss is seen once.
    run("tap-clip L1\nwait 3000");
    ASSERT_NE(level(), nullptr);
    tap("LOADBTN");
    const int score = level()->score();
    wait(2000);
    EXPECT_EQ(level()->score(), score + 14);
    run("network off\nwait 1000");
    EXPECT_TRUE(clip("popUp")->visible());
    EXPECT_TRUE(shell().heldForConnection());
}

TEST_F(ControllerTest, NetworkLossPutsThePopUpUpAfterASecondAndItsReturnRebuildsTheBannerOnce) {
    newGame();
    const int bannersBefore = runner::dumpState(*g)["ads"]["banners_created"];
    run("network off");
    EXPECT_TRUE(shell().heldForConnection());
    wait(999);
    EXPECT_FALSE(clip("popUp")->visible());
    wait(1);
    EXPECT_TRUE(clip("popUp")->visible());
    run("network on");
    EXPECT_FALSE(clip("popUp")->visible());
    EXPECT_FALSE(shell().heldForConnection());
    EXPECT_EQ(runner::dumpState(*g)["ads"]["banners_created"], bannersBefore + 1);
    run("network on");  // connected and no pause: the banner is left alone
    EXPECT_EQ(runner::dumpState(*g)["ads"]["banners_created"], bannersBefore + 1);
}

TEST_F(ControllerTest, NetworkLossOnTheIntroPageShowsNothing) {
    toIntroPage();
    run("network off\nwait 2000");
    EXPECT_FALSE(clip("popUp")->visible());
    EXPECT_FALSE(shell().heldForConnection());
}

TEST_F(ControllerTest, PopUpButtonSavesTheLevelAndEndsTheApplication) {
    newGame();
    run("wait 2000\nnetwork off\nwait 1000");
    ASSERT_TRUE(state()["stores"][testStore()].is_null()) << "nothing saved yet";
    tap("popUp/okBtn");
    EXPECT_TRUE(state()["ended"]);
    auto saved = state()["stores"][testStore()];
    ASSERT_FALSE(saved.is_null()) << "quitting from the pop-up lost the game";
    EXPECT_EQ(saved["Score"], 14);
    EXPECT_EQ(saved["GME_FRAME"], 2);
}

TEST_F(ControllerTest, NetworkBackWithinTheSecondPutsUpNoPopUp) {
    newGame();
    run("network off\nwait 200\nnetwork on\nwait 1000");
    EXPECT_FALSE(clip("popUp")->visible());
    EXPECT_FALSE(shell().heldForConnection());
    const int score = level()->score();
    wait(1000);
    EXPECT_EQ(level()->score(), score + 7) << "the counters run on";
    // A loss that lasts still brings it up after its second.
    run("network off\nwait 1000");
    EXPECT_TRUE(clip("popUp")->visible());
}

// The home dialog and the pop-up are their own input layer: an animation that locked the
// game's input under them (the exit door swinging open) does not silence their buttons.
TEST_F(ControllerTest, DialogsAnswerWhileTheGamesInputIsLocked) {
    struct Case { const char* what; const char* open; const char* button; std::function<bool()> answered; };
    const std::vector<Case> cases = {
        {"home dialog", "tap-clip StartGameMc/MainGameMc1/HOME_BTN", "HomeMc/hmeNoBtn",
         [&] { return !shell().homeDialogUp() && !clip("HomeMc")->visible(); }},
        {"no-network pop-up", "network off\nwait 1000", "popUp/okBtn", [&] { return state()["ended"].get<bool>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        newGame();
        run(c.open);
        shell().lockInput();
        tap(c.button);
        EXPECT_TRUE(c.answered());
        EXPECT_FALSE(inputOn()) << "the dialog leaves the game's lock alone";
    }
}

TEST_F(ControllerTest, CountersStopOnTheCompletePageOfAGameContinuedWithTheDoorOpen) {
    newGame();
    grant({}, {6});
    toRoom(3);
    open(9);
    drag(6, puzzle(9) + "/hitMc");  // the key: the close-up shuts and the door swings open
    wait(400);
    ASSERT_EQ(flag(12), 1);
    run("deactivate");  // saved with the door open
    restart();
    toIntroPage();
    tap("LOADBTN");
    ASSERT_EQ(clip("")->currentLabel(), "FinalPage");
    const int score = level()->score();
    wait(3000);
    EXPECT_EQ(level()->score(), score);
    EXPECT_EQ(level()->timeCount(), 480);
    EXPECT_EQ(clip("total_txt")->text(), std::to_string(score));
    EXPECT_FALSE(shell().gameStarted());
    // The next new game counts on from the score the complete page showed.
    tap("again_btn");
    tap("Play_level");
    wait(1000);
    EXPECT_EQ(level()->score(), score + 7);
}

TEST_F(ControllerTest, HintOpensTheLevelsWalkthroughOnce) {
    newGame();
    tap("HINT_BTN");
    auto opened = runner::dumpState(*g)["opened"];
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], testOwnPages() + testLevels()[0].walkthroughPage)
        << "a level with no step table opens its page at the top";
    EXPECT_FALSE(shell().hintPressed());
}

}  // namespace
}  // namespace lh::test
