// Banner, interstitial and rewarded video, and the after-interstitial step.
#include "main_class.h"

namespace lh {

using ads::Network;

bool MainClass::advertsOn() const {
    return services_.ads.isAvailable() && services_.ads.isSupported(Network::AdMob);
}

bool MainClass::interstitialPossible() const {
    return advertsOn() && services_.ads.interstitialsSupported() && !isBackground && !GAME_DEACTIVE;
}

void MainClass::AdMobExample() {
    ads::AdsService& service = services_.ads;
    if (!advertsOn()) return;
    service.setup(Network::AdMob);
    std::weak_ptr<bool> alive = alive_;
    service.onInitialised([this, alive] { if (alive.lock()) initialisedHandler(); });
    service.initialise();
}

void MainClass::initialisedHandler() {
    preloadInterstitialAd();
    preloadRewardAd();
}

void MainClass::banner_new() { createAdView(); }

void MainClass::createAdView() {
    ads::AdsService& service = services_.ads;
    if (!advertsOn()) return;
    auto banner = service.createBannerView();
    if (!banner) return;
    _adView = banner;
    banner->setAdUnitId(_adUnitId);
    banner->setAdaptiveSize();
    banner->setPlacement(ads::HAlign::Centre, ads::VAlign::Bottom);
    banner->onLoaded([] {});
    banner->onError([](int) {});
    banner->load(ads::Request{});
    banner->show();
}

void MainClass::destroyAd() {
    if (_adView) _adView->destroy();
}

void MainClass::createInterstitial() {
    ads::AdsService& service = services_.ads;
    if (!advertsOn() || !service.interstitialsSupported()) return;
    if (!_interstitial) {
        _interstitial = service.createInterstitial();
        if (!_interstitial) return;
        _interstitial->setAdUnitId(_interstitialUnitId);
        _interstitial->onLoaded([] {});
        _interstitial->onError([](int) {});
        _interstitial->onShown([] {});
        _interstitial->onFailedToShow([](int) {});
        _interstitial->onDismissed([] {});
    }
    _interstitial->load(ads::Request{});
}

void MainClass::showPendingInterstitial() {
    if (!services_.ads.isSupported(Network::AdMob) || isBackground || GAME_DEACTIVE) return;
    if (_interstitial && _interstitial->isLoaded()) _interstitial->show();
    OnAdComplete = true;
    later(700, [this] {
        PlayGoFun();
        FinalPlayGoFun();
    });
}

void MainClass::disposeInterstitial() {
    addisposed = true;
    OnAdComplete = true;
    if (services_.ads.isSupported(Network::AdMob) && _interstitial) {
        _interstitial->destroy();
        _interstitial.reset();
    }
}

void MainClass::InterstitialAdFun() {
    Main_EnabledFunc();
    if (OnAdComplete) {
        OnAdComplete = false;
        preloadInterstitialAd();
    }
    if (addisposed) {
        addisposed = false;
        preloadInterstitialAd();
    }
}

void MainClass::preloadRewardAd() {
    if (services_.ads.isSupported(Network::AdMob)) createRewardAd();
}

void MainClass::createRewardAd() {
    ads::AdsService& service = services_.ads;
    if (!advertsOn() || !service.rewardedVideosSupported()) return;
    if (!_rewardedVideoAd) {
        _rewardedVideoAd = service.createRewardedVideo();
        if (!_rewardedVideoAd) return;
        std::weak_ptr<bool> alive = alive_;
        _rewardedVideoAd->onLoaded([] {});
        _rewardedVideoAd->onError([](int) {});
        _rewardedVideoAd->onShown([this, alive] { if (alive.lock()) LevelAdShow = true; });
        _rewardedVideoAd->onDismissed([this, alive] {
            if (alive.lock() && LevelAdShow) LevelAdShow = false;
        });
        _rewardedVideoAd->setAdUnitId(_rewardedVideoAdUnitId);
    }
    _rewardedVideoAd->load(ads::Request{});
}

void MainClass::showPendingReward() {
    if (_rewardedVideoAd && _rewardedVideoAd->isLoaded()) _rewardedVideoAd->show();
}

void MainClass::PlayGoFun() {
    // The loader: still on its "a4" section, the title screen follows 700 ms later.
    if (onScreen("a1") && onLoaderStart) {
        ClipPtr loader = rootChild("mainloadmc");
        if (loader && loader->currentLabel() == "a4") {
            later(700, [this] {
                OnAdComplete = false;
                OnLoaderComplete = false;
                // Only while the loader is still up: a quick player may have gone on already.
                if (onScreen("a1")) GAME_MC->gotoAndStop("a2");
            });
        }
    }
    // The exit path during play: the exit dialog follows 500 ms later. Off the game screen
    // the request lapses, so that no later step opens a dialog nobody is waiting for.
    if (ExitAdShow) {
        ExitAdShow = false;
        if (onScreen("a5")) {
            OnAdComplete = false;
            later(500, [this] { ETween1(); });
        }
    }
}

void MainClass::FinalPlayGoFun() {
    if (!(onScreen("a5") && FinalAdShow)) return;
    std::uint64_t visit = gameVisit_;
    later(700, [this, visit] {
        OnAdComplete = false;
        OnLoaderComplete = false;
        FinalAdShow = false;
        // If the player has left this game screen meanwhile (the complete page's next-level
        // button), the ad break is over already: touch neither the clips nor a new level.
        if (visit != gameVisit_ || !onScreen("a5")) return;
        adIsshowed = true;
        if (ADSCLIP && ADSCLIP->alive()) {
            ADSCLIP->setVisible(false);
            ADSCLIP->gotoAndStop("a1");
        }
        if (auto level = currentLevel()) {
            level->REMOVE_LIST();
            level->FINAL_PAGE_FUN();
        }
    });
}

}  // namespace lh
