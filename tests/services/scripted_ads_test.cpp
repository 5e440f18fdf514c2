/*
 * Drives the scripted advertising service through loading, showing, dismissing and destroying, and
 * compares the notifications heard with the state the service reports. Each test makes its own
 * ScriptedAds, sets its switches, creates ads from it and wires listeners before the first load,
 * because in the immediate modes the answer arrives inside the call itself. Pending loads and held
 * notifications instead wait for the test to release them. The log order matters as much as its
 * content, since it shows that loaded comes before shown and shown before dismissed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/scripted_ads.h"

namespace lh {
namespace {

// Listens to every notification of one interstitial, the way the shell wires one up.
struct Heard {
    std::vector<std::string> log;
    // The listeners keep a pointer to this object, so a Heard must stay in place and alive for as
    // long as the ad can still notify. Error codes go into the text, which lets one comparison
    // check both the kind of event and its number.
    void wire(ads::Interstitial& i) {
        i.onLoaded([this] { log.push_back("loaded"); });
        i.onError([this](int code) { log.push_back("error " + std::to_string(code)); });
        i.onShown([this] { log.push_back("shown"); });
        i.onFailedToShow([this](int code) { log.push_back("failed to show " + std::to_string(code)); });
        i.onDismissed([this] { log.push_back("dismissed"); });
    }
    // Writes the same words as the interstitial version, so one expected log can serve both kinds
    // of ad. There is no failed-to-show listener here.
    void wire(ads::RewardedVideo& r) {
        r.onLoaded([this] { log.push_back("loaded"); });
        r.onError([this](int code) { log.push_back("error " + std::to_string(code)); });
        r.onShown([this] { log.push_back("shown"); });
        r.onDismissed([this] { log.push_back("dismissed"); });
    }
};

struct LoadCase {
    AdLoadMode mode;
    std::vector<std::string> heard;
    std::string state;
};

// Names the row by its expected state, which differs for each load mode.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << "state " << c.state; }

class LoadModes : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadModes, InterstitialAndRewardedVideoAnswerALoadAsScripted) {
    const LoadCase& c = GetParam();
    ScriptedAds ads;
    ads.setLoadMode(c.mode);
    // Set in every mode, but heard only when loading fails, as "error 3".
    ads.setErrorCode(3);
    auto inter = ads.createInterstitial();
    auto video = ads.createRewardedVideo();
    Heard heardI, heardV;
    heardI.wire(*inter);
    heardV.wire(*video);
    inter->load({});
    video->load({});
    EXPECT_EQ(heardI.log, c.heard);
    EXPECT_EQ(heardV.log, c.heard);
    EXPECT_EQ(ads.interstitialState(), c.state);
    EXPECT_EQ(ads.rewardedState(), c.state);
    // Only the "loaded" state counts as loaded; a load under way and a failed one both answer
    // false.
    EXPECT_EQ(inter->isLoaded(), c.state == "loaded");
    EXPECT_EQ(video->isLoaded(), c.state == "loaded");
    // Requests are counted when they are made, whatever the outcome, so a failed or pending load
    // also gives 1.
    EXPECT_EQ(ads.interstitialLoadRequests(), 1);
    EXPECT_EQ(ads.rewardedLoadRequests(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, LoadModes,
                         testing::Values(LoadCase{AdLoadMode::Ok, {"loaded"}, "loaded"},
                                         LoadCase{AdLoadMode::Fail, {"error 3"}, "none"},
                                         LoadCase{AdLoadMode::Pending, {}, "loading"}));

TEST(ScriptedAds, PendingLoadsFinishTogetherAsLoadedButNotForADestroyedInterstitial) {
    ScriptedAds ads;
    ads.setLoadMode(AdLoadMode::Pending);
    auto gone = ads.createInterstitial();
    Heard heardGone;
    heardGone.wire(*gone);
    gone->load({});
    // Destroyed while its load is still pending. The state drops to "none" at once, and the later
    // completion must pass it by.
    gone->destroy();
    EXPECT_EQ(ads.interstitialState(), "none");

    auto inter = ads.createInterstitial();
    auto video = ads.createRewardedVideo();
    Heard heardI, heardV;
    heardI.wire(*inter);
    heardV.wire(*video);
    inter->load({});
    inter->load({});  // asked again while under way
    video->load({});
    // One request from the destroyed interstitial and two from the live one. The video's request
    // has its own counter.
    EXPECT_EQ(ads.interstitialLoadRequests(), 3);

    // Two ads finish: the live interstitial and the video. The repeated load is not a second
    // pending one, so "loaded" is heard once, and the destroyed interstitial adds nothing.
    EXPECT_EQ(ads.completePending(), 2);
    EXPECT_EQ(heardI.log, std::vector<std::string>{"loaded"});
    EXPECT_EQ(heardV.log, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(heardGone.log.empty());
    EXPECT_FALSE(gone->isLoaded());
    EXPECT_EQ(ads.interstitialState(), "loaded");
    // Completion empties the pending list, so a second call finds nothing to finish.
    EXPECT_EQ(ads.completePending(), 0);
}

TEST(ScriptedAds, AShownInterstitialStaysUntilDismissedAndIsUsedUp) {
    ScriptedAds ads;
    auto inter = ads.createInterstitial();
    Heard heard;
    heard.wire(*inter);

    inter->show();  // not loaded: nothing at all
    EXPECT_TRUE(heard.log.empty());
    EXPECT_EQ(ads.interstitialShows(), 0);

    inter->load({});
    inter->show();
    inter->show();  // already on screen
    EXPECT_EQ(heard.log, (std::vector<std::string>{"loaded", "shown"}));
    EXPECT_EQ(ads.interstitialState(), "shown");
    // An interstitial on screen is no longer loaded, which is why showing it twice counts as one
    // show.
    EXPECT_FALSE(inter->isLoaded());
    EXPECT_EQ(ads.interstitialShows(), 1);

    // The result tells whether an ad was on screen: true here, and false further down when nothing
    // is showing.
    EXPECT_TRUE(ads.dismiss());
    EXPECT_EQ(heard.log.back(), "dismissed");
    EXPECT_EQ(ads.interstitialState(), "none");
    inter->show();  // used up by the first show
    EXPECT_EQ(ads.interstitialShows(), 1);
    EXPECT_FALSE(ads.dismiss());

    // Being used up is not final. The same object can be loaded again, and its second show brings
    // the count to 2.
    inter->load({});
    inter->show();
    EXPECT_EQ(ads.interstitialShows(), 2);
}

TEST(ScriptedAds, ARewardedVideoListenerMayDropTheVideoItIsHearingAbout) {
    ScriptedAds ads;
    // A shared pointer, because the dismissed listener below resets this very variable. The test
    // holds no other reference, so dismiss() has to finish its work and still return true after
    // the listener has let go.
    std::shared_ptr<ads::RewardedVideo> video = ads.createRewardedVideo();
    bool onScreen = false;
    video->onShown([&] { onScreen = true; });
    video->onDismissed([&] {
        onScreen = false;
        video.reset();  // the last reference goes while the notification runs
    });
    video->load({});
    video->show();
    EXPECT_TRUE(onScreen);
    EXPECT_EQ(ads.rewardedState(), "shown");
    EXPECT_TRUE(ads.dismiss());
    EXPECT_FALSE(onScreen);
    EXPECT_EQ(video, nullptr);
    EXPECT_EQ(ads.rewardedState(), "none");
    EXPECT_EQ(ads.rewardedShows(), 1);
}

TEST(ScriptedAds, HeldShownNotificationWaitsAndPrecedesDismissed) {
    ScriptedAds ads;
    // Separates being on screen from saying so: the state turns to "shown" with show(), while the
    // notification waits for sendHeldShown(), which returns how many it sent.
    ads.setShownAtOnce(false);
    auto video = ads.createRewardedVideo();
    Heard heard;
    heard.wire(*video);
    video->load({});
    video->show();
    EXPECT_EQ(heard.log, std::vector<std::string>{"loaded"});
    EXPECT_EQ(ads.rewardedState(), "shown");
    EXPECT_EQ(ads.sendHeldShown(), 1);
    EXPECT_EQ(heard.log.back(), "shown");
    ads.dismiss();

    // Holding is still switched on, so the second round repeats the case without releasing the
    // notification by hand. A listener must never hear "dismissed" for an ad it was not told
    // about.
    video->load({});
    video->show();
    ads.dismiss();  // still held: shown goes out first
    EXPECT_EQ(heard.log,
              (std::vector<std::string>{"loaded", "shown", "dismissed", "loaded", "shown", "dismissed"}));
}

TEST(ScriptedAds, BannerIsShownUntilDestroyed) {
    ScriptedAds ads;
    auto first = ads.createBannerView();
    first->setPlacement(ads::HAlign::Centre, ads::VAlign::Bottom);
    int loaded = 0;
    first->onLoaded([&] { ++loaded; });
    // Loading alone puts nothing on screen; show() does.
    first->load({});
    EXPECT_FALSE(ads.bannerShown());
    first->show();
    EXPECT_TRUE(ads.bannerShown());
    first->destroy();
    EXPECT_FALSE(ads.bannerShown());
    first->show();
    EXPECT_FALSE(ads.bannerShown()) << "a destroyed banner stays gone";

    auto second = ads.createBannerView();
    // Shown without a load or a listener, so the count of loaded notifications stays at 1 from the
    // first banner.
    second->show();
    EXPECT_TRUE(ads.bannerShown());
    EXPECT_EQ(ads.bannersCreated(), 2);
    EXPECT_EQ(loaded, 1);

    // A failed creation gives a null pointer and is not counted, so the total stays at 2.
    ads.setBannerCreationFails(true);
    EXPECT_EQ(ads.createBannerView(), nullptr);
    EXPECT_EQ(ads.bannersCreated(), 2);
}

TEST(ScriptedAds, InitialiseAnswersAtOnceWhenTheServiceIsThere) {
    ScriptedAds ads;
    int initialised = 0;
    ASSERT_TRUE(ads.isAvailable() && ads.isSupported(ads::Network::AdMob));
    ads.setup(ads::Network::AdMob);
    // Registered before initialise(), since the answer comes during that call.
    ads.onInitialised([&] { ++initialised; });
    ads.initialise();
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(ads.setUpDone() && ads.initialised());
}

TEST(ScriptedAds, AnUnavailableServiceCreatesNothingAndSendsNothing) {
    ScriptedAds ads;
    ads.setAvailable(false);
    int initialised = 0;
    // Counts answers that must not come: with the service unavailable, both setup and initialise
    // leave no trace.
    ads.onInitialised([&] { ++initialised; });
    ads.setup(ads::Network::AdMob);
    ads.initialise();
    EXPECT_EQ(initialised, 0);
    EXPECT_FALSE(ads.setUpDone());
    EXPECT_FALSE(ads.interstitialsSupported());
    EXPECT_FALSE(ads.rewardedVideosSupported());
    EXPECT_EQ(ads.createBannerView(), nullptr);
    EXPECT_EQ(ads.createInterstitial(), nullptr);
    EXPECT_EQ(ads.createRewardedVideo(), nullptr);
    // Attempts that returned null are not counted as created, so the sum over all three kinds is
    // 0.
    EXPECT_EQ(ads.bannersCreated() + ads.interstitialsCreated() + ads.rewardedCreated(), 0);
    EXPECT_EQ(ads.interstitialState(), "none");

    // The switches are independent. An unsupported network does not stop creation, and turning
    // interstitials off leaves rewarded videos available.
    ScriptedAds noNetwork;
    noNetwork.setNetworkSupported(false);
    EXPECT_FALSE(noNetwork.isSupported(ads::Network::AdMob));
    noNetwork.setInterstitialsSupported(false);
    EXPECT_EQ(noNetwork.createInterstitial(), nullptr);
    EXPECT_NE(noNetwork.createRewardedVideo(), nullptr);
}

}  // namespace
}  // namespace lh
