#include "shell_fixture.h"

namespace lh::test {
namespace {

// The first two waits add up to 3500 ms, just past the end of the loader. The two sounds come from
// the play and next buttons. Level 1 starts open at frame 1, while levels 2 and 3 show the locked
// frame 2.
TEST_F(ShellTest, StartUpThroughEveryScreenToTheGame) {
    run("expect root \"a1\"\n"
        "wait 1100\n"
        "expect input false\n"  // the loader locks input while it plays
        "wait 2400\n"
        "expect root \"a2\"\n"
        "expect input true\n"
        "wait 500\n"
        "tap-clip play_btn\n"
        "expect root \"a3\"\n"
        "tap-clip next_btns\n"
        "expect root \"a4\"\n"
        "expect sounds 2\n"
        "expect-clip L1 frame 1\n"
        "expect-clip L2 frame 2\n"
        "expect-clip L3 frame 2\n"
        "tap-clip L1\n"
        "expect root \"a5\"\n"
        "expect sounds 2\n"  // level buttons make no sound
        "expect shell.LEVEL_NUM 1\n"
        "expect shell.Obj1 true\n"
        "expect-clip StartGameMc frame 1\n"
        "expect input false\n"  // the curtain holds input while it is drawn
        "wait 1500\n"
        "expect input true\n"
        "wait 1200\n"
        "expect-clip Loadpan_mc frame 1\n");
    // Entering a level must not save, remove or finish one.
    EXPECT_EQ(levelLog.size(), 0u);
}

TEST_F(ShellTest, LoaderReachingItsEndShowsTheTitle) {
    // The two checks, at 3390 and 3410 ms, stand on either side of the loader's end at 3400.
    run("wait 3390\nexpect root \"a1\"\nwait 20\nexpect root \"a2\"\n");
}

// From 2567 ms, two delays of 700 lead to about 3967. The checks at 3900 and 4000 ms stand on
// either side of that, and later than 3400, when the loader would have ended had it not been
// halted.
TEST_F(ShellTest, HaltedLoaderGivesWayToTheTitleTwice700msAfterItsShowStep) {
    // The show step at the loader's "a4" (about 2567 ms) is followed by the after-interstitial
    // step 700 ms later and the title 700 ms after that, while the halted loader waits.
    run("wait 2600\n"
        "deactivate\n"
        "expect shell.OnLoaderComplete true\n"
        "wait 1300\n"
        "expect root \"a1\"\n"
        "wait 100\n"
        "expect root \"a2\"\n"
        "expect shell.OnLoaderComplete false\n");
}

TEST_F(ShellTest, ResumeRestartsAHaltedLoader) {
    run("wait 2600\ndeactivate\nactivate\nexpect shell.OnLoaderComplete false\nexpect shell.GAME_DEACTIVE false\n");
    int frame = g.game.shell().rootClip()->child("mainloadmc")->currentFrame();
    run("wait 100");
    EXPECT_GT(g.game.shell().rootClip()->child("mainloadmc")->currentFrame(), frame);
}

TEST_F(ShellTest, BannerIsCreatedOnTheFirstLevelSelectVisitOnly) {
    toLevelSelect();
    run("expect ads.banner true\nexpect ads.banners_created 1\ntap-clip L1\n");
    // A second visit finds the banner already made: the count stays at 1. GAME_STARTED must fall
    // back to false, since the game has been left.
    shell().showLevelSelect();
    run("expect root \"a4\"\nexpect ads.banners_created 1\nexpect shell.GAME_STARTED false\n");
}

TEST_F(ShellTest, UnlockedLevelTwoBuildsOneLevelOnItsFrame) {
    toLevelSelect();
    run("tap-clip L1\nwait 3000\n");
    auto first = shell().builtLevel(1);
    shell().showLevelSelect();
    shell().unlockLevel(2);
    shell().showLevelSelectScreen();
    run("expect-clip L2 frame 1\ntap-clip L2\nexpect root \"a5\"\nexpect-clip StartGameMc frame 2\n"
        "expect shell.Obj2 true\nexpect shell.Obj3 false\n");
    EXPECT_EQ(shell().builtLevel(1), first) << "the other levels' objects are left as they are";
    EXPECT_NE(shell().rootClip()->find("StartGameMc/MainGameMc2"), nullptr);
}

TEST(LoaderLateStep, LeavesAQuickPlayerWhereTheyAre) {
    // The title comes at the loader's end (3400 ms); the step scheduled from its "a4" section
    // runs at about 3967 ms, when the loader is no longer up.
    struct Case { const char* taps; const char* screen; };
    for (const Case& c : {Case{"tap-clip play_btn", "a3"}, Case{"tap-clip play_btn\ntap-clip next_btns", "a4"}}) {
        SCOPED_TRACE(c.taps);
        const auto dir = freshDataDir();
        {
            HeadlessGame game(dir, Settings{}, defaultAssetDir(), {});
            std::ostringstream out;
            runner::Runner r(game, out);
            // Checked twice, at 3500 ms and again at 4000, with the late step at about 3967 in
            // between. A step that did not look at the current screen would pull the player back
            // to the title.
            const std::string expect = std::string("expect root \"") + c.screen + "\"\n";
            try {
                r.run(runner::parseScript("ads loads fail\nwait 3500\n" + std::string(c.taps) + "\n" + expect +
                                          "wait 500\n" + expect));
            } catch (const runner::ScriptError& e) {
                ADD_FAILURE() << e.what();
            }
        }
        // Comes after the inner block, so the game is already destroyed when its folder is
        // deleted.
        std::filesystem::remove_all(dir);
    }
}

TEST_F(ShellTest, RateButtonsOnlyClick) {
    // The click is heard once, but the screen stays and no address is opened.
    run("wait 3500\ntap-clip rateBtn\nexpect root \"a2\"\nexpect sounds 1\nexpect opened []\n");
}

TEST_F(ShellTest, PrivacyLinkOpensTheSettingAndStays) {
    run("wait 3500\ntap-clip play_btn\ntap-clip PrivacyClip\nexpect root \"a3\"\n"
        "expect opened [\"" + testOwnPages() + "privacy/index.html\"]\n");
}

// A page that does not open is said over the screen with its address, until tapped or for
// eight seconds; the screen stays as it was.
TEST_F(ShellTest, APageThatDoesNotOpenIsSaidWithItsAddress) {
    auto text = [&](const char* path) {
        ClipPtr c = shell().rootClip()->find(path);
        return c && c->text() ? *c->text() : std::string("(none)");
    };
    g.device.browser.refuseAll = true;
    run("wait 3500\ntap-clip play_btn\nexpect-clip pageNotice visible false\ntap-clip PrivacyClip\nexpect root \"a3\"\n"
        "expect opened []\nexpect-clip pageNotice visible true\n");
    EXPECT_EQ(text("pageNotice/where"), testOwnPages() + "privacy/index.html");
    EXPECT_EQ(text("pageNotice/what"), "The privacy page could not open: the browser refused it.");
    run("tap-clip pageNotice\nexpect-clip pageNotice visible false\n"
        "tap-clip PrivacyClip\nwait 7900\nexpect-clip pageNotice visible true\nwait 200\nexpect-clip pageNotice visible false\n");
}

// A browser that takes the page and learns a moment later that it did not open (the desktop's
// opener ending in failure while the game draws on): the notice comes up then, over the
// screen as it stands by that time.
TEST_F(ShellTest, APageThatTurnsOutNotToHaveOpenedIsSaidWhenThatIsKnown) {
    auto text = [&](const char* path) {
        ClipPtr c = shell().rootClip()->find(path);
        return c && c->text() ? *c->text() : std::string("(none)");
    };
    run("wait 3500\ntap-clip play_btn\ntap-clip PrivacyClip\nwait 300\nexpect-clip pageNotice visible false\n"
        "tap-clip next_btns\nexpect root \"a4\"\n");
    g.device.browser.tellLastNotOpened("no browser would take it");
    run("expect-clip pageNotice visible true\nexpect root \"a4\"\n");
    EXPECT_EQ(text("pageNotice/where"), testOwnPages() + "privacy/index.html");
    EXPECT_EQ(text("pageNotice/what"), "The privacy page could not open: no browser would take it.");
    run("wait 8100\nexpect-clip pageNotice visible false\n");
}

TEST(PageNotice, AGameWithoutPagesOfItsOwnSaysSo) {
    const auto dir = freshDataDir();
    {
        HeadlessGame game(dir);  // no own pages, no settings
        std::ostringstream out;
        runner::Runner r(game, out);
        r.run(runner::parseScript("wait 3500\ntap-clip play_btn\ntap-clip PrivacyClip\nexpect opened []\n"
                                  "expect-clip pageNotice visible true\n"));
        ClipPtr what = game.game.shell().rootClip()->find("pageNotice/what");
        ASSERT_TRUE(what && what->text());
        EXPECT_EQ(*what->text(), "The privacy page is not there: the game was installed without its pages.");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lh::test
