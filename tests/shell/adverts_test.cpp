#include "shell_fixture.h"

namespace lh::test {
namespace {

TEST_F(ShellTest, InterstitialNotLoadedInTimeIsNotShownAndTheTitleStillFollows) {
    // The loader ends at 3400 ms, so 3500 looks just after the title should have replaced it.
    run("ads loads pending\nwait 3500\nexpect root \"a2\"\nexpect ads.interstitial_shows 0\n");
}

TEST_F(ShellTest, LoaderShowsALoadedInterstitial) {
    // The loader's show step runs at about 2567 ms, so 2600 is just past it and well before the
    // loader ends.
    run("wait 2600\nexpect ads.interstitial \"shown\"\nexpect ads.interstitial_shows 1\n"
        "expect shell.OnAdComplete true\n");
}

TEST_F(ShellTest, NoAdvertsAnywhereWithoutTheService) {
    run("ads available off\n");
    toGame();
    run("expect ads.banners_created 0\nexpect ads.interstitial \"none\"\nexpect ads.rewarded \"none\"\n");
}

// The network the game uses unsupported (the service there all the same) or no service:
// every path that would make an advert makes none.
class NoAdverts : public ShellTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoAdverts, NoneIsEverCreated) {
    run(std::string(GetParam()) + "\n");
    toLevelSelect();
    run("tap-clip L3\ntap-clip level_ad/levelYes\ntap-clip L1\nwait 3000\n"
        "key back\ntap-clip ext_level/exNo\n"  // no on the game screen makes a banner
        "deactivate\nactivate\n");             // resume reloads a disposed interstitial
    startAdBreak();
    run("wait 4000\n");                         // the break's end reloads it too
    shell().adverts().preloadInterstitial();              // as every level reset does
    run("expect ads.banners_created 0\nexpect ads.interstitial \"none\"\nexpect ads.interstitial_loads 0\n"
        "expect ads.rewarded \"none\"\nexpect ads.interstitial_shows 0\nexpect ads.rewarded_shows 0\n");
}

INSTANTIATE_TEST_SUITE_P(Conditions, NoAdverts, ::testing::Values("ads available off", "ads supported off"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Unavailable" : "Unsupported"); });

TEST_F(ShellTest, DisposedInterstitialIsReloadedOnceAtTheNextLevelSelect) {
    run("wait 3500\ndeactivate\nactivate\nexpect shell.addisposed true\nexpect ads.interstitial \"none\"\n");
    // Read after the disposal and before the level select, so the one extra load can come only
    // from the two taps that follow.
    int loads = state()["ads"]["interstitial_loads"];
    run("tap-clip play_btn\ntap-clip next_btns\nexpect shell.addisposed false\nexpect ads.interstitial \"loaded\"\n");
    EXPECT_EQ(state()["ads"]["interstitial_loads"].get<int>(), loads + 1);
}

TEST_F(ShellTest, TwoShowStepsInARowEachBringTheirOwnAfterStep) {
    toGame();
    run("wait 3000\n");
    startAdBreak();  // "a2" of the break: the lifecycle has the ad break running
    shell().adverts().showPendingInterstitial();
    run("wait 10\n");
    shell().adverts().showPendingInterstitial();
    run("wait 1450\n");
    EXPECT_EQ(levelLog, (std::vector<std::string>{"remove 1", "final 1", "remove 1", "final 1"}));
}

TEST_F(ShellTest, ShowStepDoesNothingWithTheExitDialogUp) {
    toGame();
    run("wait 3000\nkey back\nwait 1250\nexpect-clip ext_level y 0\nexpect shell.isBackground true\n");
    int shows = state()["ads"]["interstitial_shows"];
    bool complete = shell().adverts().interstitialStepDue();
    shell().adverts().showPendingInterstitial();
    run("wait 2000\n");
    EXPECT_EQ(state()["ads"]["interstitial_shows"].get<int>(), shows);
    EXPECT_EQ(shell().adverts().interstitialStepDue(), complete);
}

TEST_F(ShellTest, RewardedShownAndDismissedToggleLevelAdShow) {
    toLevelSelect();
    run("tap-clip L3\ntap-clip level_ad/levelYes\nexpect shell.LevelAdShow true\n"
        "ads dismiss\nexpect shell.LevelAdShow false\n");
}

}  // namespace
}  // namespace lh::test
