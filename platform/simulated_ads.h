// A stand-in advert network for the desktop and the browser: it behaves like the real one towards the game
// (loads that finish later, shown and dismissed notifications) and shows visible placeholder
// adverts over the stage, so every advert flow of the game can be seen and tried.
//
//  * set-up: initialise() reports initialised after initialiseDelayMs;
//  * every load reports loaded (or, with failLoads, an error) after loadDelayMs;
//  * a banner shows as a strip 50 units tall (at the bottom when placed there) once it is
//    loaded and shown; a banner at the top or bottom keeps its strip of the window free of the
//    stage, so it never covers a control (one placed in the middle lies over the stage);
//  * an interstitial or rewarded video covers the whole window with a countdown; when it has
//    run out a close button appears, and closing (the button or the back key) reports dismissed.
//    One the game destroys while it is on show stays its time all the same, as a real
//    network's does, and goes unreported.
// It is laid out in the frame the window gives it (800 by 480 units until told otherwise).
// All timing runs on the game's scheduler, so a test can step through it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/overlay.h"
#include "platform/scheduler.h"
#include "platform/services/ads.h"

namespace lh {

struct SimulatedAdsSettings {
    bool enabled = true;  // off: the service says it is not available, and nothing is ever shown
    std::int64_t initialiseDelayMs = 300;
    std::int64_t loadDelayMs = 1500;
    int interstitialSeconds = 5;  // countdown before an interstitial can be closed
    int rewardedSeconds = 10;     // countdown before a rewarded video can be closed
    bool failLoads = false;       // every load ends with the error kNoFill
};

class SimulatedAds : public ads::AdsService, public Overlay {
public:
    static constexpr int kNoFill = 3;    // error code: the network had no advert to give
    static constexpr int kNotReady = 1;  // failed to show: nothing loaded, or another advert is on show

    enum class FullScreen { None, Interstitial, Rewarded };

    // The scheduler must outlive this service; the service must outlive the adverts it made.
    explicit SimulatedAds(Scheduler& scheduler, SimulatedAdsSettings settings = {});
    ~SimulatedAds() override;
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    // ---- the advert service
    bool isAvailable() const override;
    bool isSupported(ads::Network n) const override;
    void setup(ads::Network n) override;
    void onInitialised(ads::Notify n) override;
    void initialise() override;
    std::shared_ptr<ads::BannerView> createBannerView() override;
    bool interstitialsSupported() const override;
    std::shared_ptr<ads::Interstitial> createInterstitial() override;
    bool rewardedVideosSupported() const override;
    std::shared_ptr<ads::RewardedVideo> createRewardedVideo() override;

    // ---- what is on show (the window draws it over the stage)
    void setFrame(double width, double height) override;
    Strips reserved() const override;
    void draw(DrawList& list) const override;
    std::uint64_t version() const override;
    bool pointerDown(Point p) override;
    bool pointerUp(Point p) override;
    bool buttonAt(Point p) const override;
    bool covers(Point p) const override;
    bool back() override;
    // Without a network no banner is drawn (its strip stays free, empty).
    void setOnline(bool online) override;

    FullScreen fullScreen() const;
    // Seconds left on the full-screen advert's countdown; 0 once it can be closed.
    int secondsLeft() const;
    // As if the close button were pressed; false when there is nothing that can be closed yet.
    bool close();
    int bannersOnShow() const;
    // Where the close button of a full-screen advert sits: the frame's top right corner.
    Rect closeButton() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

// "interstitial", "rewarded" or "none": how a state file or a dump names what is on show.
const char* fullScreenName(SimulatedAds::FullScreen f);

}  // namespace lh
