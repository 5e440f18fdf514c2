/*
 * Plays the game headlessly from scripts and checks level unlocking, the exit dialog, deactivation
 * and the ad break at the end of a level. A test first brings the game to a screen with
 * toLevelSelect or toGame, then mixes script text with direct calls on shell(). Results are read
 * back through expect lines, clip state and levelLog, which records the save, remove and final
 * calls made on levels. Waits are game milliseconds and add up from one run call to the next, so
 * conditions such as failing adverts have to be set before the game is brought to its screen.
 */
#include "platform/draw_list.h"
#include "shell_fixture.h"

namespace lh::test {
namespace {

// ---- unlocking

TEST_F(ShellTest, LevelThreeUnlocksAtOnceBeforeItsVideo) {
    toLevelSelect();
    // The script has no wait after the yes, so the flag and the button's frame must change within
    // the tap itself. A dialog stands at y 0 when open and is parked at y -800 when closed.
    run("tap-clip L3\n"
        "expect-clip level_ad y 0\n"
        "tap-clip level_ad/levelYes\n"
        "expect shell.LevelAdShow3 true\n"
        "expect-clip L3 frame 1\n"
        "expect ads.rewarded_shows 1\n"
        "expect-clip level_ad y -800\n"
        "expect input true\n"
        "expect root \"a4\"\n");
}

TEST_F(ShellTest, LevelTwoUnlocksOneSecondLaterWithInputLockedMeanwhile) {
    toLevelSelect();
    // The waits of 990 and 10 ms bracket the one-second delay: still locked just short of 1000 ms,
    // unlocked on reaching it.
    run("tap-clip L2\n"
        "tap-clip level_ad/levelYes\n"
        "expect input false\n"
        "expect-clip L2 frame 2\n"
        "wait 990\n"
        "expect shell.LevelAdShow2 false\n"
        "tap-clip L1\n"  // no press is accepted during that second
        "expect root \"a4\"\n"
        "wait 10\n"
        "expect shell.LevelAdShow2 true\n"
        "expect-clip L2 frame 1\n"
        "expect input true\n");
}

TEST_F(ShellTest, UnlockWorksWithoutALoadedVideo) {
    // With loads left pending no video is ever ready, so the unlock has to come from the yes
    // alone, and the count of shows stays 0.
    run("ads loads pending\n");
    toLevelSelect();
    run("tap-clip L3\ntap-clip level_ad/levelYes\nexpect shell.LevelAdShow3 true\nexpect ads.rewarded_shows 0\n");
}

TEST_F(ShellTest, NoLeavesTheLevelLockedAndTheDialogOpensAgain) {
    toLevelSelect();
    // The second tap shows that a refusal leaves the button usable, and root "a4" that tapping a
    // locked level does not start it.
    run("tap-clip L2\ntap-clip level_ad/levelNo\nexpect-clip level_ad y -800\nexpect-clip L2 frame 2\n"
        "tap-clip L2\nexpect-clip level_ad y 0\nexpect root \"a4\"\n");
}

TEST_F(ShellTest, VideoStillOnScreenBlocksTheNextUnlock) {
    toLevelSelect();
    // The first video is never dismissed here. Waiting 1500 ms goes past level two's one-second
    // delay, so a flag that is still false means the unlock was refused and not merely late.
    run("tap-clip L3\ntap-clip level_ad/levelYes\nexpect shell.LevelAdShow true\n"
        "tap-clip L2\ntap-clip level_ad/levelYes\nwait 1500\n"
        "expect shell.LevelAdShow2 false\nexpect-clip L2 frame 2\nexpect-clip level_ad y -800\n");
}

TEST_F(ShellTest, UnlockLastsOnlyForTheRun) {
    toLevelSelect();
    run("tap-clip L3\ntap-clip level_ad/levelYes\ntap-clip L1\n");
    shell().showLevelSelect();
    run("expect-clip L3 frame 1\n");
    // The second game opens the same data folder as the first, so an unlock written to disk would
    // show up here as frame 1.
    HeadlessGame again(dataDir, Settings{}, defaultAssetDir(), recordingLevels());
    runner::Runner r2(again, out);
    r2.run(runner::parseScript("wait 4000\ntap-clip play_btn\ntap-clip next_btns\nexpect-clip L3 frame 2\n"));
}

// ---- keys and the exit dialog

TEST_F(ShellTest, BackBeforeTheLoaderPassesA3EndsAtOnce) {
    run("wait 500\nkey back\nexpect ended true\ntap-clip mainloadmc\n");
}

TEST_F(ShellTest, MenuBeforeTheLoaderPassesA3IsLeftToTheSystem) {
    run("wait 500\n");
    // The key goes straight to the device because its return value is what matters: false tells
    // the system that the game did not take the key.
    EXPECT_FALSE(g.device.app.pressKey(DeviceKey::Menu));
    run("expect ended false\nexpect-clip ext_level y -800\n");
}

TEST_F(ShellTest, BackOnTheTitleOpensTheDialogAndNoLeavesItAsItWas) {
    // The title has no banner, so closing the dialog must not create one, unlike on the level
    // select and the game screen.
    run("wait 3500\nkey back\nexpect-clip ext_level y 0\nexpect shell.BackPressed true\n"
        "tap-clip ext_level/exNo\nexpect-clip ext_level y -800\nexpect root \"a2\"\n"
        "expect ads.banners_created 0\nexpect shell.BackPressed false\n");
}

// The window redraws when the stage's activity moves: a key that opens the dialog moves it
// at once, and the dialog is in the very next picture, with no mouse press to wake it.
TEST_F(ShellTest, BackOnTheLevelSelectShowsTheDialogInTheNextPicture) {
    toLevelSelect();
    Stage& stage = g.game.stage();
    std::uint64_t before = stage.activity();
    DrawList shown = buildDrawList(stage);
    // There is no wait after the key. The activity count and the draw list, both taken before it,
    // must already differ when the script returns.
    run("key back\nexpect-clip ext_level y 0\n");
    EXPECT_NE(stage.activity(), before);
    EXPECT_NE(buildDrawList(stage), shown);
    Rect dialog = stage.root()->find("ext_level")->stageBounds();
    EXPECT_TRUE(dialog.intersects({0, 0, Stage::kWidth, Stage::kHeight})) << "the dialog stands on the stage";
}

TEST_F(ShellTest, NoOnLevelSelectAndGameScreenCreatesTheBannerAgain) {
    toLevelSelect();
    // The first banner comes with the level select, and the two answers of no make the second and
    // third. On the game screen the dialog needs 700 ms for the after-interstitial step and 500 ms
    // more, hence the wait of 1250.
    run("key back\nexpect ads.banner false\ntap-clip ext_level/exNo\nexpect ads.banners_created 2\n"
        "tap-clip L1\nwait 3000\nkey search\nwait 1250\nexpect-clip ext_level y 0\n"
        "tap-clip ext_level/exNo\nexpect ads.banners_created 3\nexpect ads.banner true\n");
}

TEST_F(ShellTest, BackDuringPlayShowsTheInterstitialThenTheDialogAndSaves) {
    toGame();
    run("wait 3000\n");
    int shows = state()["ads"]["interstitial_shows"];
    // The dialog is due at 700 + 500 = 1200 ms, so it is checked closed at 1150 and open at 1250.
    run("key back\nexpect shell.ExitAdShow true\nwait 1150\nexpect-clip ext_level y -800\n"
        "wait 100\nexpect-clip ext_level y 0\nexpect shell.ExitAdShow false\n");
    EXPECT_GE(state()["ads"]["interstitial_shows"].get<int>(), shows);
    EXPECT_EQ(levelLog, (std::vector<std::string>{"save 1"}));
}

TEST_F(ShellTest, YesSavesEveryLevelAndEnds) {
    toGame();
    run("wait 3000\nkey back\nwait 1250\n");
    // The back key has already saved the level once. Clearing the log makes the entry checked
    // below the one written by the yes.
    levelLog.clear();
    run("tap-clip ext_level/exYes\nexpect ended true\nexpect shell.onLoaderStart false\n");
    EXPECT_EQ(levelLog, (std::vector<std::string>{"save 1"}));
}

// Where no interstitial can be shown, nothing would bring the dialog after one.
class ExitWithoutAdverts : public ShellTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExitWithoutAdverts, BackDuringPlayOpensTheDialogAtOnce) {
    run(std::string(GetParam()) + "\n");
    toGame();
    // No wait follows the key, so a dialog that still took the 1200 ms route would fail here.
    run("wait 3000\nkey back\nexpect-clip ext_level y 0\nexpect shell.ExitAdShow false\n"
        "expect shell.isBackground true\n");
    EXPECT_EQ(levelLog, (std::vector<std::string>{"save 1"}));
    // The 3000 ms after the no outlast that route as well, which shows that no leftover step opens
    // the dialog again. The second key press then proves that the way to it is still open.
    run("tap-clip ext_level/exNo\nexpect-clip ext_level y -800\nwait 3000\nexpect-clip ext_level y -800\n"
        "key back\nexpect-clip ext_level y 0\n");
}

// The conditions contain spaces, which test names may not, so names are picked by index and must
// follow the order of the values.
INSTANTIATE_TEST_SUITE_P(Conditions, ExitWithoutAdverts, ::testing::Values("ads available off", "ads supported off"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Unavailable" : "Unsupported"); });

TEST_F(ShellTest, DialogAnsweredNoStaysClosedThroughLaterAfterSteps) {
    toGame();
    run("wait 3000\nkey back\nwait 1250\nexpect-clip ext_level y 0\n"
        "key back\nexpect shell.ExitAdShow false\n"  // the dialog is up already: nothing new
        "tap-clip ext_level/exNo\nexpect-clip ext_level y -800\n");
    startAdBreak();  // the break's "a3" show step is the next after-interstitial step
    run("wait 3000\nexpect-clip ext_level y -800\nexpect shell.isBackground false\n");
    EXPECT_EQ(levelLog.back(), "final 1") << "the after-step still ended the break";
}

TEST_F(ShellTest, ExitRequestLapsesWhenThePlayerLeavesTheGameBeforeItsStep) {
    toGame();
    run("wait 3000\nkey back\nexpect shell.ExitAdShow true\n");
    shell().showLevelSelect();  // left within the 700 ms
    // Both delays, 1200 ms together, fit in this wait. The step must clear the request without
    // opening the dialog over the level select.
    run("wait 1300\nexpect shell.ExitAdShow false\nexpect-clip ext_level y -800\n");
}

// The back key while the exit door swings open: the dialog comes at once, the ad break that
// the door starts waits for its answer, and no lets it end on the complete page.
class BackWhileTheDoorOpens : public ShellTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BackWhileTheDoorOpens, BreakWaitsForTheDialogAndNoLetsItFinish) {
    run(std::string(GetParam()) + "\n");
    toGame();
    run("wait 3000\n");
    // These two calls stand in for the door's own frames. The first has to come before the key,
    // since it is what makes the dialog open at once instead of after an interstitial.
    shell().doorStartedOpening();  // the door has started to open...
    shell().lockInput();    // ...and locked input at its "a2"
    run("key back\nexpect-clip ext_level y 0\nexpect input false\n");
    startAdBreak();  // the door's "a3"
    // Left alone, a break is over within about 3100 ms, so after 4000 ms an unchanged dialog and a
    // log without "final 1" show that it was really held.
    run("expect shell.FinalAdShow true\nwait 4000\nexpect-clip ext_level y 0\n");
    EXPECT_FALSE(shell().adBreakAnimation()->isPlaying());
    EXPECT_EQ(levelLog, (std::vector<std::string>{"save 1"})) << "no complete page under the dialog";
    run("tap-clip ext_level/exNo\nexpect-clip ext_level y -800\nwait 4000\n"
        "expect shell.FinalAdShow false\nexpect-clip ext_level y -800\n");
    ASSERT_FALSE(levelLog.empty());
    EXPECT_EQ(levelLog.back(), "final 1");
}

TEST_P(BackWhileTheDoorOpens, YesAnswersWhileTheBreakHoldsTheLock) {
    run(std::string(GetParam()) + "\n");
    toGame();
    run("wait 3000\n");
    shell().doorStartedOpening();
    run("key back\n");
    startAdBreak();
    // Input is locked by the break at this point, yet the dialog's button must still answer, or
    // the player could not leave.
    run("expect input false\ntap-clip ext_level/exYes\nexpect ended true\n");
}

INSTANTIATE_TEST_SUITE_P(Adverts, BackWhileTheDoorOpens, ::testing::Values("ads loads ok", "ads supported off"),
                         [](const auto& info) { return std::string(info.index == 0 ? "On" : "Unsupported"); });

TEST_F(ShellTest, BackAfterTheDoorOpenedGoesStraightToTheDialog) {
    toGame();
    run("wait 3000\n");
    shell().doorStartedOpening();
    run("key back\nexpect-clip ext_level y 0\nexpect shell.ExitAdShow false\n");
}

TEST_F(ShellTest, NoRestartsWhatTheDialogHalted) {
    // The loader within its "a4" section.
    run("wait 2700\nkey back\nexpect shell.LoadOnce true\nexpect-clip ext_level y 0\n");
    EXPECT_FALSE(shell().rootClip()->child("mainloadmc")->isPlaying());
    run("tap-clip ext_level/exNo\nexpect shell.LoadOnce false\n");
    EXPECT_TRUE(shell().rootClip()->child("mainloadmc")->isPlaying());
    // The curtain and the ad break on the game screen.
    run("wait 1500\ntap-clip play_btn\ntap-clip next_btns\ntap-clip L1\nwait 600\n");
    // The dialog is opened directly because the curtain is still being drawn after 600 ms and
    // holds input; the key's usual route would also add its delay.
    shell().showExitDialog();
    EXPECT_FALSE(shell().curtainClip()->isPlaying());
    run("tap-clip ext_level/exNo\n");
    EXPECT_TRUE(shell().curtainClip()->isPlaying());
    run("wait 3000\n");
    startAdBreak();
    shell().showExitDialog();
    EXPECT_FALSE(shell().adBreakAnimation()->isPlaying());
    run("tap-clip ext_level/exNo\n");
    EXPECT_TRUE(shell().adBreakAnimation()->isPlaying());
}

TEST_F(ShellTest, ExitDialogStepStillOpensSafelyAfterLeavingTheGameScreen) {
    toGame();
    // 800 ms lies between the after-interstitial step at 700 and the dialog step at 1200, so the
    // second step is still pending when the screen changes.
    run("wait 3000\nkey back\nwait 800\n");
    // Left the game screen after the after-interstitial step, before its 500 ms were up.
    shell().showLevelSelect();
    levelLog.clear();
    run("wait 500\nexpect root \"a4\"\nexpect-clip ext_level y 0\ntap-clip ext_level/exNo\n"
        "expect-clip ext_level y -800\nexpect ads.banner true\n");
    EXPECT_TRUE(levelLog.empty()) << "no level is saved off the game screen";
}

// ---- deactivation and the ad break

TEST_F(ShellTest, DeactivationHaltsTheCurtainOnlyInItsA3Section) {
    toGame();
    run("wait 500\ndeactivate\n");
    EXPECT_TRUE(shell().curtainClip()->isPlaying()) << "frame " << shell().curtainClip()->currentFrame() << " is before a3";
    // Now 500 + 1100 = 1600 ms of curtain have played, which puts it within its "a3" section,
    // where deactivation does halt it.
    run("activate\nwait 1100\ndeactivate\n");
    EXPECT_FALSE(shell().curtainClip()->isPlaying());
    EXPECT_EQ(levelLog.back(), "save 1");
    run("activate\n");
    EXPECT_TRUE(shell().curtainClip()->isPlaying());
}

TEST_F(ShellTest, PausesSaveTheLevelBeingPlayedNotAnOlderObject) {
    toGame(1);
    run("wait 3000\n");
    shell().showLevelSelect();  // left with level 1's object still set, as no player path does now
    // Level 3 takes two taps: the first leads to the unlock, the second starts the level once the
    // video is dismissed.
    run("tap-clip L3\ntap-clip level_ad/levelYes\nads dismiss\ntap-clip L3\nexpect root \"a5\"\nwait 3000\n");
    // If level 1's object were gone, the checks below would pass without proving that the older
    // object is left out.
    ASSERT_NE(shell().builtLevel(1), nullptr);
    struct Pause { const char* what; const char* script; };
    // The first script activates the game again, so the second pause starts from normal play.
    for (const Pause& p : {Pause{"deactivation", "deactivate\nactivate\n"},
                           Pause{"the exit dialog", "key back\nwait 1250\nexpect-clip ext_level y 0\n"}}) {
        SCOPED_TRACE(p.what);
        levelLog.clear();
        run(p.script);
        EXPECT_EQ(levelLog, (std::vector<std::string>{"save 3"}));
    }
}

TEST_F(ShellTest, AdBreakEndsOnItsOwnAndShowsTheCompletePage) {
    run("ads loads fail\n");
    toGame();
    run("wait 3000\n");
    startAdBreak();
    run("expect input false\nexpect shell.FinalAdShow true\nwait 3100\n");
    // The order matters: the level is removed before its complete page is shown.
    EXPECT_EQ(levelLog, (std::vector<std::string>{"remove 1", "final 1"}));
    run("expect-clip nMc label \"a1\"\n");
}

TEST_F(ShellTest, DeactivationHaltsTheAdBreakAndResumeLetsItFinish) {
    run("ads loads fail\n");
    toGame();
    run("wait 3000\n");
    startAdBreak();
    // 5000 ms would be enough for a running break to end, so a log holding just the save shows
    // that it stands still.
    run("wait 500\ndeactivate\nwait 5000\n");
    EXPECT_TRUE(levelLog == std::vector<std::string>{"save 1"});
    run("activate\nwait 3000\n");
    EXPECT_EQ(levelLog.back(), "final 1");
}

TEST_F(ShellTest, LateAdBreakStepAfterLeavingTheGameScreenTouchesNothing) {
    toGame();
    run("wait 3000\n");
    startAdBreak();
    // The after-step follows "a3" by 700 ms, at about 2170 ms. At 2260 it has run, while the end
    // it scheduled is still to come.
    run("wait 1500\nwait 760\n");  // "a3" at ~1470 ms: its after-step has scheduled the end
    // The player left through the complete page's next-level button meanwhile.
    shell().unlockInput();
    shell().showLevelSelect();
    levelLog.clear();
    // The scheduled end still runs and clears its flags, but it must neither change the screen nor
    // call a level that is no longer being played.
    run("wait 1000\nexpect shell.FinalAdShow false\nexpect shell.adIsshowed false\nexpect root \"a4\"\n");
    EXPECT_TRUE(levelLog.empty());
    // The next level's ad break still takes and wires its break animation.
    run("tap-clip L1\nwait 3000\n");
    startAdBreak();
    EXPECT_NE(shell().adBreakAnimation(), nullptr);
    EXPECT_TRUE(shell().adBreakAnimation()->alive());
}

}  // namespace
}  // namespace lh::test
