// The adverts: the banner, the interstitial and the rewarded video, and the sounds that wait
// while an interstitial covers the game. Without the advert service running the game's
// network none of them is ever created. What the game does once an interstitial has been
// shown (the after-interstitial step) is the shell's (lifecycle.cpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scheduler.h"
#include "platform/services/services.h"
#include "settings.h"

namespace lh {

class GameShell;

class Adverts {
public:
    Adverts(GameShell& shell, Scheduler& scheduler, ads::AdsService& service, const Settings& settings);
    ~Adverts();
    Adverts(const Adverts&) = delete;
    Adverts& operator=(const Adverts&) = delete;

    // The service is there and runs the game's network.
    bool on() const;
    // The advert service is set up; once it is ready an interstitial and a rewarded video load.
    void setUp();
    void showBanner();
    void destroyBanner();
    void preloadInterstitial();
    // Shows the interstitial if one has loaded (not over the exit dialog nor in the background);
    // the after-interstitial step follows 700 ms later either way.
    void showPendingInterstitial();
    void disposeInterstitial();
    // The after-interstitial step's own part: the input back, and a new interstitial loading
    // where the last one was shown or disposed of.
    void afterInterstitial();
    // Loads a new interstitial if the last one was disposed of.
    void reloadIfDisposed();
    void preloadRewardedVideo();
    void showPendingRewardedVideo();
    // A sound asked for while an interstitial is up waits until it is gone: true when held.
    bool holdSound(const std::string& name);
    void dropHeldSounds();

    // ---- what the shell's steps and dump read
    bool interstitialStepDue() const { return stepDue_; }
    void interstitialStepTaken() { stepDue_ = false; }
    bool interstitialDisposed() const { return disposed_; }
    bool rewardedVideoShowing() const { return rewardedShowing_; }

private:
    void ready();
    void createBanner();
    void prepareRewardedVideo();
    void interstitialGone();  // dismissed or failed to show: the sounds held for it play

    GameShell& shell_;
    Scheduler& scheduler_;
    ads::AdsService& service_;
    std::shared_ptr<ads::BannerView> banner_;
    std::shared_ptr<ads::Interstitial> interstitial_;
    std::shared_ptr<ads::RewardedVideo> rewardedVideo_;
    std::string bannerUnitId_, interstitialUnitId_, rewardedUnitId_;
    bool stepDue_ = false;
    bool disposed_ = false;
    bool rewardedShowing_ = false;
    bool interstitialUp_ = false;                 // shown, not yet dismissed
    std::vector<std::string> soundsAfterAdvert_;  // played once it is dismissed
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lh
