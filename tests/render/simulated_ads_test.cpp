/*
 * Drives the simulated adverts on a clock moved by hand, so seconds of loading and countdown pass
 * without waiting. A test builds its adverts on the fixture's clock, hooks their notifications to
 * the shared log, then loads, advances and shows, checking the log, the state and what is drawn at
 * each step. State such as the full-screen kind is read straight after a call, while the log is
 * read after the clock has been advanced, by zero if no time may pass.
 */
#include "platform/simulated_ads.h"

#include <gtest/gtest.h>

#include "platform/scheduler.h"

namespace lh {
namespace {

// Every notification of the adverts, in the order they came.
struct Log {
    std::vector<std::string> lines;
    // The callback keeps a pointer to this log, so the log must stay in place for as long as an
    // advert may still notify.
    ads::Notify note(std::string what) {
        return [this, what] { lines.push_back(what); };
    }
    // The code follows the text after a space: "error" with code 3 is logged as "error 3".
    ads::NotifyError error(std::string what) {
        return [this, what](int code) { lines.push_back(what + " " + std::to_string(code)); };
    }
};

// Looks at one text item at a time, so a phrase split over two items would not be found. Items of
// other kinds give a null pointer and are skipped.
bool drawsText(const SimulatedAds& ads, const std::string& part) {
    DrawList list;
    ads.draw(list);
    for (const DrawItem& item : list.items)
        if (auto* t = std::get_if<TextItem>(&item); t && t->text.find(part) != std::string::npos) return true;
    return false;
}

class SimulatedAdsTest : public ::testing::Test {
protected:
    // Returned by value, so a test can change its own copy before building the adverts. The two
    // countdowns differ, which lets a test tell which one was applied.
    SimulatedAdsSettings settings() {
        SimulatedAdsSettings s;
        s.initialiseDelayMs = 200;
        s.loadDelayMs = 1000;
        s.interstitialSeconds = 3;
        s.rewardedSeconds = 5;
        return s;
    }
    // Hooks up the callbacks before the test can call load or show, so the log holds the whole
    // sequence. The pointer is used unchecked: this is for adverts that are switched on, as
    // creation gives null otherwise.
    std::shared_ptr<ads::Interstitial> interstitial(SimulatedAds& ads) {
        auto i = ads.createInterstitial();
        i->onLoaded(log.note("loaded"));
        i->onError(log.error("error"));
        i->onShown(log.note("shown"));
        i->onFailedToShow(log.error("failed"));
        i->onDismissed(log.note("dismissed"));
        return i;
    }
    // The clock and the log belong to the fixture and the adverts are locals of the test body, so
    // both outlive the adverts that use them.
    Scheduler clock;
    Log log;
};

TEST_F(SimulatedAdsTest, InitialisesAfterItsDelay) {
    SimulatedAds ads(clock, settings());
    ASSERT_TRUE(ads.isAvailable());
    ASSERT_TRUE(ads.isSupported(ads::Network::AdMob));
    ads.setup(ads::Network::AdMob);
    ads.onInitialised(log.note("initialised"));
    ads.initialise();
    // One millisecond short of the 200 ms delay, so the next step of 1 lands exactly on it.
    clock.advance(199);
    EXPECT_TRUE(log.lines.empty());
    clock.advance(1);
    EXPECT_EQ(log.lines, std::vector<std::string>{"initialised"});
}

TEST_F(SimulatedAdsTest, InterstitialLoadsShowsCountsDownAndCloses) {
    SimulatedAds ads(clock, settings());
    auto ad = interstitial(ads);
    ad->load({});
    clock.advance(999);
    EXPECT_FALSE(ad->isLoaded());
    clock.advance(1);
    EXPECT_TRUE(ad->isLoaded());

    // Taken before show so that the later comparison proves that showing changed the version.
    std::uint64_t before = ads.version();
    ad->show();
    // Lets the pending notification arrive without using up any countdown, which must still read 3
    // below.
    clock.advance(0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"loaded", "shown"}));
    EXPECT_FALSE(ad->isLoaded()) << "an advert is shown once";
    EXPECT_EQ(ads.fullScreen(), SimulatedAds::FullScreen::Interstitial);
    EXPECT_NE(ads.version(), before);
    EXPECT_TRUE(drawsText(ads, "Closes in 3"));
    EXPECT_TRUE(ads.covers({10, 10})) << "a full-screen advert covers the stage";

    EXPECT_FALSE(ads.close()) << "not while the countdown runs";
    EXPECT_TRUE(ads.back()) << "the back key is taken, but does not close it yet";
    clock.advance(2000);
    EXPECT_EQ(ads.secondsLeft(), 1);
    EXPECT_TRUE(drawsText(ads, "Closes in 1"));
    // The full 3000 ms are now over. Running out only permits closing; the advert stays up until
    // someone closes it.
    clock.advance(1000);
    EXPECT_EQ(ads.secondsLeft(), 0);
    EXPECT_EQ(ads.fullScreen(), SimulatedAds::FullScreen::Interstitial);

    Point button = ads.closeButton().centre();
    EXPECT_TRUE(ads.buttonAt(button));
    EXPECT_FALSE(ads.buttonAt({400, 240}));
    // Closing takes a press and a release, both on the button.
    EXPECT_TRUE(ads.pointerDown(button));
    EXPECT_TRUE(ads.pointerUp(button));
    EXPECT_EQ(ads.fullScreen(), SimulatedAds::FullScreen::None);
    clock.advance(0);
    EXPECT_EQ(log.lines.back(), "dismissed");
}

// A banner shown at the top or bottom asks for its strip of the window (none while it loads,
// none once destroyed, none in the middle, where it lies over the stage), and is laid out
// across the frame the window gives.
TEST_F(SimulatedAdsTest, ABannerAtAnEdgeReservesItsStrip) {
    struct Case {
        ads::VAlign v;
        double top, bottom;
    };
    for (Case c : {Case{ads::VAlign::Bottom, 0, 50}, Case{ads::VAlign::Top, 50, 0}, Case{ads::VAlign::Middle, 0, 0}}) {
        // Each case has its own adverts, but the clock runs on from the case before; the load
        // delay counts from the load call.
        SimulatedAds ads(clock, settings());
        ads.setFrame(1000, 480);
        auto banner = ads.createBannerView();
        banner->setAdaptiveSize();
        banner->setPlacement(ads::HAlign::Centre, c.v);
        banner->load({});
        // Asked for before the load ends, so the banner has to appear by itself once loaded.
        banner->show();
        EXPECT_DOUBLE_EQ(ads.reserved().bottom, 0) << "not while it loads";
        clock.advance(1000);
        EXPECT_DOUBLE_EQ(ads.reserved().top, c.top);
        EXPECT_DOUBLE_EQ(ads.reserved().bottom, c.bottom);
        // Ten units inside the edge, well within the 50-unit strip: 470 lies below its upper side
        // at 480 - 50 = 430. A middle banner is probed at half the height, 240.
        double y = c.v == ads::VAlign::Top ? 10 : c.v == ads::VAlign::Bottom ? 470 : 240;
        EXPECT_TRUE(ads.covers({5, y}) && ads.covers({995, y})) << "across the whole frame";
        banner->destroy();
        EXPECT_DOUBLE_EQ(ads.reserved().top + ads.reserved().bottom, 0) << "destroyed";
    }
}

// A full-screen advert covers a frame wider than the stage, its close button in the frame's
// corner.
TEST_F(SimulatedAdsTest, AFullScreenAdvertFillsTheFrame) {
    auto s = settings();
    // With no countdown the advert may be closed at once, so the clock need not move after show.
    s.interstitialSeconds = 0;
    SimulatedAds ads(clock, s);
    std::uint64_t before = ads.version();
    ads.setFrame(1200, 480);
    EXPECT_NE(ads.version(), before) << "a new frame is drawn again";
    auto ad = interstitial(ads);
    ad->load({});
    clock.advance(1000);
    ad->show();
    // x = 1190 lies far beyond the stage's 800, so covering only the stage would fail here.
    EXPECT_TRUE(ads.covers({1190, 470}));
    Rect close = ads.closeButton();
    EXPECT_DOUBLE_EQ(close.right(), 1200 - 16);
    EXPECT_TRUE(ads.pointerDown(close.centre()));
    EXPECT_TRUE(ads.pointerUp(close.centre()));
    EXPECT_EQ(ads.fullScreen(), SimulatedAds::FullScreen::None);
}

TEST_F(SimulatedAdsTest, PressingOutsideTheCloseButtonDoesNotClose) {
    auto s = settings();
    s.interstitialSeconds = 0;
    SimulatedAds ads(clock, s);
    auto ad = interstitial(ads);
    ad->load({});
    clock.advance(1000);
    ad->show();
    Point button = ads.closeButton().centre();
    // The press lands in the middle of the stage and only the release is on the button.
    ads.pointerDown({400, 240});
    ads.pointerUp(button);
    EXPECT_EQ(ads.fullScreen(), SimulatedAds::FullScreen::Interstitial) << "the press began elsewhere";
    EXPECT_TRUE(ads.back());
    EXPECT_EQ(ads.fullScreen(), SimulatedAds::FullScreen::None) << "back closes once it may be closed";
}

TEST_F(SimulatedAdsTest, ShowingWithoutAnAdvertFails) {
    SimulatedAds ads(clock, settings());
    auto ad = interstitial(ads);
    ad->show();
    clock.advance(0);
    // Comparing the whole log also proves that no "shown" came with the failure.
    EXPECT_EQ(log.lines, std::vector<std::string>{"failed " + std::to_string(SimulatedAds::kNotReady)});
    EXPECT_EQ(ads.fullScreen(), SimulatedAds::FullScreen::None);
}

TEST_F(SimulatedAdsTest, LoadsCanBeMadeToFail) {
    auto s = settings();
    s.failLoads = true;
    SimulatedAds ads(clock, s);
    auto ad = interstitial(ads);
    ad->load({});
    auto banner = ads.createBannerView();
    banner->onError(log.error("banner error"));
    banner->load({});
    banner->show();
    // Both loads began at the same moment and fall due together; their errors are expected in the
    // order the loads were made.
    clock.advance(1000);
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"error 3", "banner error 3"}));
    EXPECT_EQ(ads.bannersOnShow(), 0);
}

// As a real network's: the game letting go of an advert on show does not take it off the
// screen. It keeps the countdown it says, is closed as ever, and goes without notice.
TEST_F(SimulatedAdsTest, DestroyedWhileOnShowItStaysItsTimeAndGoesWithoutNotice) {
    SimulatedAdsSettings s = settings();
    s.interstitialSeconds = 5;  // as the game has it
    SimulatedAds ads(clock, s);
    auto ad = interstitial(ads);
    ad->load({});
    clock.advance(1000);
    ad->show();
    clock.advance(0);
    ASSERT_EQ(ads.secondsLeft(), 5);
    EXPECT_TRUE(drawsText(ads, "Closes in 5"));
    clock.advance(800);  // the loader lets go of it here
    ad->destroy();
    // 800 + 3000 = 3800 ms of the 5000 have passed, so closing must still be refused. The next
    // 2000 bring it to 5800, past the end.
    clock.advance(3000);
    EXPECT_EQ(ads.fullScreen(), SimulatedAds::FullScreen::Interstitial) << "gone before its countdown ran out";
    EXPECT_FALSE(ads.close());
    clock.advance(2000);
    EXPECT_TRUE(ads.close());
    // Gives a "dismissed" notice the chance to arrive, so its absence from the log below means
    // something.
    clock.advance(0);
    EXPECT_EQ(ads.fullScreen(), SimulatedAds::FullScreen::None);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"loaded", "shown"}));
    EXPECT_FALSE(ad->isLoaded());
}

TEST_F(SimulatedAdsTest, RewardedVideoCountsDownLonger) {
    SimulatedAds ads(clock, settings());
    auto video = ads.createRewardedVideo();
    video->onShown(log.note("shown"));
    video->onDismissed(log.note("dismissed"));
    video->load({});
    clock.advance(1000);
    ASSERT_TRUE(video->isLoaded());
    video->show();
    EXPECT_EQ(ads.fullScreen(), SimulatedAds::FullScreen::Rewarded);
    EXPECT_TRUE(drawsText(ads, "Reward in 5"));
    // Four seconds would be enough for the interstitial's countdown of 3, so the refusal shows
    // that the rewarded video uses its own 5.
    clock.advance(4000);
    EXPECT_FALSE(ads.close());
    clock.advance(1000);
    EXPECT_TRUE(ads.close());
    clock.advance(0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"shown", "dismissed"}));
}

TEST_F(SimulatedAdsTest, BannerShowsAtItsPlacementOnceLoaded) {
    SimulatedAds ads(clock, settings());
    auto banner = ads.createBannerView();
    banner->onLoaded(log.note("banner loaded"));
    banner->setAdaptiveSize();
    banner->setPlacement(ads::HAlign::Centre, ads::VAlign::Bottom);
    banner->load({});
    banner->show();
    EXPECT_EQ(ads.bannersOnShow(), 0) << "nothing to show before it loads";
    clock.advance(1000);
    EXPECT_EQ(ads.bannersOnShow(), 1);
    EXPECT_TRUE(ads.covers({400, 470}));
    // Just above the strip, while 470 is inside it.
    EXPECT_FALSE(ads.covers({400, 420}));
    EXPECT_TRUE(ads.covers({5, 470})) << "an adaptive banner spans the width";
    EXPECT_TRUE(drawsText(ads, "banner"));
    EXPECT_FALSE(ads.pointerDown({400, 200})) << "presses above the banner go to the stage";

    // Takes effect at once: the checks below run without advancing the clock.
    banner->destroy();
    EXPECT_EQ(ads.bannersOnShow(), 0);
    EXPECT_FALSE(ads.covers({400, 470}));
}

TEST_F(SimulatedAdsTest, SwitchedOffItOffersNothing) {
    auto s = settings();
    s.enabled = false;
    SimulatedAds ads(clock, s);
    EXPECT_FALSE(ads.isAvailable());
    EXPECT_FALSE(ads.isSupported(ads::Network::AdMob));
    // Creation gives null when switched off, so a caller must check the pointer before using it.
    EXPECT_EQ(ads.createBannerView(), nullptr);
    EXPECT_EQ(ads.createInterstitial(), nullptr);
    EXPECT_EQ(ads.createRewardedVideo(), nullptr);
    ads.onInitialised(log.note("initialised"));
    ads.initialise();
    // Fifty times the 200 ms delay, so a notice that was merely late would have shown up.
    clock.advance(10000);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace lh
