// Banner, interstitial and rewarded video, and the after-interstitial step.
#include "game_shell.h"

#include <utility>

namespace lh {

using ads::Network;

bool GameShell::advertsOn() const {
    return services_.ads.isAvailable() && services_.ads.isSupported(Network::AdMob);
}

bool GameShell::interstitialPossible() const {
    return advertsOn() && services_.ads.interstitialsSupported() && !life_.exitDialogUp() && !life_.inBackground();
}

void GameShell::setUpAdverts() {
    ads::AdsService& service = services_.ads;
    if (!advertsOn()) return;
    service.setup(Network::AdMob);
    std::weak_ptr<bool> alive = alive_;
    service.onInitialised([this, alive] { if (alive.lock()) onAdvertsReady(); });
    service.initialise();
}

void GameShell::onAdvertsReady() {
    preloadInterstitialAd();
    preloadRewardedVideo();
}

void GameShell::showBanner() { createBanner(); }

void GameShell::createBanner() {
    ads::AdsService& service = services_.ads;
    if (!advertsOn()) return;
    auto banner = service.createBannerView();
    if (!banner) return;
    bannerView_ = banner;
    banner->setAdUnitId(bannerUnitId_);
    banner->setAdaptiveSize();
    banner->setPlacement(ads::HAlign::Centre, ads::VAlign::Bottom);
    banner->onLoaded([] {});
    banner->onError([](int) {});
    banner->load(ads::Request{});
    banner->show();
}

void GameShell::destroyBanner() {
    if (bannerView_) bannerView_->destroy();
}

void GameShell::createInterstitial() {
    ads::AdsService& service = services_.ads;
    if (!advertsOn() || !service.interstitialsSupported()) return;
    if (!interstitial_) {
        interstitial_ = service.createInterstitial();
        if (!interstitial_) return;
        interstitial_->setAdUnitId(interstitialUnitId_);
        interstitial_->onLoaded([] {});
        interstitial_->onError([](int) {});
        std::weak_ptr<bool> alive = alive_;
        interstitial_->onShown([] {});
        interstitial_->onFailedToShow([this, alive](int) { if (alive.lock()) interstitialGone(); });
        interstitial_->onDismissed([this, alive] { if (alive.lock()) interstitialGone(); });
    }
    interstitial_->load(ads::Request{});
}

void GameShell::showPendingInterstitial() {
    if (!services_.ads.isSupported(Network::AdMob) || life_.exitDialogUp() || life_.inBackground()) return;
    if (interstitial_ && interstitial_->isLoaded()) {
        interstitialUp_ = true;
        interstitial_->show();
    }
    interstitialStepDue = true;
    later(700, [this] {
        continueAfterInterstitial();
        finishAdBreakAfterInterstitial();
    });
}

void GameShell::interstitialGone() {
    interstitialUp_ = false;
    for (const std::string& name : std::exchange(soundsAfterAdvert_, {})) playSound(name);
}

void GameShell::disposeInterstitial() {
    interstitialUp_ = false;
    soundsAfterAdvert_.clear();  // gone with the game into the background: its moment has passed
    interstitialDisposed = true;
    interstitialStepDue = true;
    if (services_.ads.isSupported(Network::AdMob) && interstitial_) {
        interstitial_->destroy();
        interstitial_.reset();
    }
}

void GameShell::afterInterstitial() {
    unlockInput();
    if (interstitialStepDue) {
        interstitialStepDue = false;
        preloadInterstitialAd();
    }
    if (interstitialDisposed) {
        interstitialDisposed = false;
        preloadInterstitialAd();
    }
}

void GameShell::preloadRewardedVideo() {
    if (services_.ads.isSupported(Network::AdMob)) prepareRewardedVideo();
}

void GameShell::prepareRewardedVideo() {
    ads::AdsService& service = services_.ads;
    if (!advertsOn() || !service.rewardedVideosSupported()) return;
    if (!rewardedVideo_) {
        rewardedVideo_ = service.createRewardedVideo();
        if (!rewardedVideo_) return;
        std::weak_ptr<bool> alive = alive_;
        rewardedVideo_->onLoaded([] {});
        rewardedVideo_->onError([](int) {});
        rewardedVideo_->onShown([this, alive] { if (alive.lock()) rewardedVideoShowing = true; });
        rewardedVideo_->onDismissed([this, alive] {
            if (alive.lock() && rewardedVideoShowing) rewardedVideoShowing = false;
        });
        rewardedVideo_->setAdUnitId(rewardedUnitId_);
    }
    rewardedVideo_->load(ads::Request{});
}

void GameShell::showPendingRewardedVideo() {
    if (rewardedVideo_ && rewardedVideo_->isLoaded()) rewardedVideo_->show();
}

void GameShell::continueAfterInterstitial() {
    // The loader: still on its "a4" section, the title screen follows 700 ms later.
    if (onScreen(Screen::Loader) && loaderStarted) {
        ClipPtr loader = rootChild("mainloadmc");
        if (loader && loader->currentLabel() == "a4") {
            later(700, [this] {
                interstitialStepDue = false;
                life_.loaderLetGoFromBackground();
                // Only while the loader is still up: a quick player may have gone on already.
                if (onScreen(Screen::Loader)) goTo(Screen::Title);
            });
        }
    }
    // The exit path during play: the exit dialog follows 500 ms later. Off the game screen
    // the request lapses, so that no later step opens a dialog nobody is waiting for.
    if (life_.exitDialogAfterInterstitial()) {
        life_.interstitialGoneBeforeExitDialog();
        if (onScreen(Screen::Game)) {
            interstitialStepDue = false;
            later(500, [this] { showExitDialog(); });
        }
    }
}

void GameShell::finishAdBreakAfterInterstitial() {
    if (!(onScreen(Screen::Game) && life_.adBreakRunning())) return;
    std::uint64_t visit = gameVisit_;
    later(700, [this, visit] {
        interstitialStepDue = false;
        life_.loaderLetGoFromBackground();
        life_.adBreakEnded();
        // If the player has left this game screen meanwhile (the complete page's next-level
        // button), the ad break is over already: touch neither the clips nor a new level.
        if (visit != gameVisit_ || !onScreen(Screen::Game)) return;
        life_.adBreakMarkedShown();
        if (adBreakClip && adBreakClip->alive()) {
            adBreakClip->setVisible(false);
            adBreakClip->gotoAndStop("a1");
        }
        if (auto level = currentLevel()) {
            level->removeLevelClips();
            level->showCompletePage();
        }
    });
}

}  // namespace lh
