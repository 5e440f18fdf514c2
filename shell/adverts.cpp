/*
 * Runs the game's banner, interstitial and rewarded video over one ads service. After set-up the
 * service's initialised callback preloads both full-screen kinds, so that a later show finds
 * something loaded. Showing an interstitial also schedules the shell's next step, and
 * afterInterstitial then loads the next advert. Sounds asked for while an interstitial is up are
 * queued here and played when it goes.
 */
#include "adverts.h"

#include <utility>

#include "game_shell.h"

namespace lh {

using ads::Network;

Adverts::Adverts(GameShell& shell, Scheduler& scheduler, ads::AdsService& service, const Settings& settings)
    : shell_(shell),
      scheduler_(scheduler),
      service_(service),
      bannerUnitId_(settings.bannerUnitId),
      interstitialUnitId_(settings.interstitialUnitId),
      rewardedUnitId_(settings.rewardedUnitId) {}

Adverts::~Adverts() { *alive_ = false; }

bool Adverts::on() const { return service_.isAvailable() && service_.isSupported(Network::AdMob); }

void Adverts::setUp() {
    ads::AdsService& service = service_;
    if (!on()) return;
    service.setup(Network::AdMob);
    std::weak_ptr<bool> alive = alive_;
    // Registered before initialise(), so a service that answers at once is still heard. The weak
    // pointer keeps the callback from using this object after it is gone.
    service.onInitialised([this, alive] { if (alive.lock()) ready(); });
    service.initialise();
}

void Adverts::ready() {
    preloadInterstitial();
    preloadRewardedVideo();
}

void Adverts::showBanner() { createBanner(); }

void Adverts::createBanner() {
    ads::AdsService& service = service_;
    if (!on()) return;
    auto banner = service.createBannerView();
    if (!banner) return;
    banner_ = banner;
    banner->setAdUnitId(bannerUnitId_);
    banner->setAdaptiveSize();
    banner->setPlacement(ads::HAlign::Centre, ads::VAlign::Bottom);
    banner->onLoaded([] {});
    banner->onError([](int) {});
    banner->load(ads::Request{});
    banner->show();
}

void Adverts::destroyBanner() {
    if (banner_) banner_->destroy();
}

void Adverts::preloadInterstitial() {
    ads::AdsService& service = service_;
    if (!on() || !service.interstitialsSupported()) return;
    // The object and its handlers are made once and reused: later calls only load again. After
    // disposeInterstitial has reset it, or if creation gave null, the next call makes a new one.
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

void Adverts::showPendingInterstitial() {
    const Lifecycle& life = shell_.lifecycle();
    if (!service_.isSupported(Network::AdMob) || life.exitDialogUp() || life.inBackground()) return;
    if (interstitial_ && interstitial_->isLoaded()) {
        // Set before show(), so that a failure reported from inside show() is the last to write
        // the flag and sounds are not held for an advert that never appeared.
        interstitialUp_ = true;
        interstitial_->show();
    }
    stepDue_ = true;
    std::weak_ptr<bool> alive = alive_;
    // Scheduled whether or not an advert was loaded, so the game goes on without one. The 700
    // count from here, not from the dismissal.
    scheduler_.after(700, [this, alive] {
        if (!alive.lock()) return;
        shell_.continueAfterInterstitial();
        shell_.finishAdBreakAfterInterstitial();
    });
}

void Adverts::interstitialGone() {
    interstitialUp_ = false;
    // The flag is already down, so holdSound takes no more names. The exchange empties the queue
    // before the loop, which walks its own copy in the order the sounds were asked for.
    for (const std::string& name : std::exchange(soundsAfterAdvert_, {})) shell_.playSound(name);
}

void Adverts::disposeInterstitial() {
    interstitialUp_ = false;
    soundsAfterAdvert_.clear();  // gone with the game into the background: its moment has passed
    disposed_ = true;
    stepDue_ = true;
    if (service_.isSupported(Network::AdMob) && interstitial_) {
        interstitial_->destroy();
        interstitial_.reset();
    }
}

void Adverts::afterInterstitial() {
    shell_.unlockInput();
    // Cleared on use: after one show, a first call loads the next advert and a second only unlocks
    // input.
    if (stepDue_) {
        stepDue_ = false;
        preloadInterstitial();
    }
    reloadIfDisposed();
}

void Adverts::reloadIfDisposed() {
    if (!disposed_) return;
    disposed_ = false;
    preloadInterstitial();
}

void Adverts::preloadRewardedVideo() {
    if (service_.isSupported(Network::AdMob)) prepareRewardedVideo();
}

void Adverts::prepareRewardedVideo() {
    ads::AdsService& service = service_;
    if (!on() || !service.rewardedVideosSupported()) return;
    if (!rewardedVideo_) {
        rewardedVideo_ = service.createRewardedVideo();
        if (!rewardedVideo_) return;
        std::weak_ptr<bool> alive = alive_;
        rewardedVideo_->onLoaded([] {});
        rewardedVideo_->onError([](int) {});
        rewardedVideo_->onShown([this, alive] { if (alive.lock()) rewardedShowing_ = true; });
        rewardedVideo_->onDismissed([this, alive] {
            if (alive.lock() && rewardedShowing_) rewardedShowing_ = false;
        });
        rewardedVideo_->setAdUnitId(rewardedUnitId_);
    }
    rewardedVideo_->load(ads::Request{});
}

void Adverts::showPendingRewardedVideo() {
    if (rewardedVideo_ && rewardedVideo_->isLoaded()) rewardedVideo_->show();
}

// True means the name was queued and the caller should not play it now; false leaves the sound to
// the caller.
bool Adverts::holdSound(const std::string& name) {
    if (!interstitialUp_) return false;
    soundsAfterAdvert_.push_back(name);
    return true;
}

void Adverts::dropHeldSounds() { soundsAfterAdvert_.clear(); }

}  // namespace lh
