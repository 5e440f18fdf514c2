/*
 * Simulates an advertising service whose outcomes are set by hand. The service and the adverts it
 * creates share one AdsScript: setters write it, and adverts read it at the moment they load or
 * show, and add to its counters. The script refers back to the adverts only weakly, so the game's
 * references decide how long each one lives. Runner calls such as completePending(),
 * sendHeldShown() and dismiss() walk the adverts still alive and move them on, calling the game's
 * listeners directly before they return.
 */
#include "scripted_ads.h"

#include <utility>
#include <vector>

namespace lh {

namespace detail {

struct ScriptedAdvert;

// The script and the counters, shared by the service and every advert it made, so an
// advert the game still holds stays safe to call after the service is gone.
struct AdsScript {
    bool available = true;
    bool networkSupported = true;
    bool interstitials = true;
    bool rewarded = true;
    bool bannerFails = false;
    AdLoadMode mode = AdLoadMode::Ok;
    int errorCode = 3;
    bool shownAtOnce = true;

    bool setUp = false;
    bool initialised = false;
    ads::Notify onInitialised;

    int bannersCreated = 0;
    int interstitialsCreated = 0, interstitialLoads = 0, interstitialShows = 0;
    int rewardedCreated = 0, rewardedLoads = 0, rewardedShows = 0;

    // Weak because each advert owns the script: strong pointers here would form a cycle, and an
    // advert the game had dropped would still count as alive.
    std::vector<std::weak_ptr<ScriptedAdvert>> adverts;
    std::weak_ptr<ScriptedAdvert> interstitial, rewardedVideo;

    // Live adverts, held for the length of a notification round: a listener may drop the
    // game's last reference to the advert it is hearing about.
    std::vector<std::shared_ptr<ScriptedAdvert>> live() {
        std::vector<std::shared_ptr<ScriptedAdvert>> out;
        // Dropped adverts are pruned here, so the list does not keep growing over a long run that
        // goes through many of them.
        std::erase_if(adverts, [](const auto& w) { return w.expired(); });
        for (auto& w : adverts)
            if (auto a = w.lock()) out.push_back(std::move(a));
        return out;
    }
};

enum class Kind { Banner, Interstitial, Rewarded };

// State and notifications common to the three kinds. Every notification is the last thing
// a method does, since the listener may drop the advert.
struct ScriptedAdvert {
    ScriptedAdvert(Kind k, std::shared_ptr<AdsScript> s) : kind(k), script(std::move(s)) {}
    virtual ~ScriptedAdvert() = default;

    Kind kind;
    std::shared_ptr<AdsScript> script;
    std::string unitId;
    bool loading = false, loaded = false, shown = false, shownHeld = false, destroyed = false;
    ads::Notify loadedN, shownN, dismissedN;
    ads::NotifyError errorN;

    // Takes the listener by value: the call runs on a copy, which survives even if the listener
    // replaces the stored one or drops the advert holding it. An unset listener is skipped.
    static void send(ads::Notify n) {
        if (n) n();
    }

    // Requests are counted before the mode is looked at, so failed and pending loads count too. A
    // pending load leaves loaded as it was, so an advert that was already loaded can still be
    // shown meanwhile; a failed load clears it.
    void load() {
        if (destroyed) return;
        if (kind == Kind::Interstitial) ++script->interstitialLoads;
        if (kind == Kind::Rewarded) ++script->rewardedLoads;
        switch (script->mode) {
        case AdLoadMode::Ok: finishLoad(); return;
        case AdLoadMode::Pending: loading = true; return;
        case AdLoadMode::Fail: {
            loading = false;
            loaded = false;
            // Copied for the same reason as in send(): the listener may drop this advert while its
            // own code is still running.
            auto n = errorN;
            if (n) n(script->errorCode);
            return;
        }
        }
    }

    void finishLoad() {
        loading = false;
        loaded = true;
        send(loadedN);
    }

    // Interstitials and rewarded videos only; a banner is simply shown.
    void show() {
        // The shown test matters after a reload on screen: the advert is then both shown and
        // loaded, and must be dismissed before it can be shown again.
        if (destroyed || !loaded || shown) return;
        loaded = false;
        shown = true;
        if (kind == Kind::Interstitial) ++script->interstitialShows;
        if (kind == Kind::Rewarded) ++script->rewardedShows;
        if (script->shownAtOnce) send(shownN);
        else shownHeld = true;
    }

    void sendHeldShown() {
        // Cleared before sending, because the advert may no longer exist once the listener
        // returns.
        shownHeld = false;
        send(shownN);
    }

    void dismiss() {
        shown = false;
        // Both listeners are copied out before either is called, since the first may drop the
        // advert. If shown was still held back, the game hears shown and then dismissed; otherwise
        // heldShown is empty and only dismissed goes out.
        auto heldShown = std::exchange(shownHeld, false) ? shownN : ads::Notify{};
        auto dismissed = dismissedN;
        send(heldShown);
        send(dismissed);
    }

    void destroy() {
        destroyed = true;
        // With every flag down, the runner's rounds pass this advert over, even when a listener
        // destroyed it in the middle of one.
        loading = loaded = shown = shownHeld = false;
    }

    // The order of the tests settles overlaps: an advert reloaded while on screen reads "shown"
    // until it is dismissed, then "loaded".
    std::string state() const {
        if (destroyed) return "none";
        if (shown) return "shown";
        if (loaded) return "loaded";
        if (loading) return "loading";
        return "none";
    }
};

namespace {

class Banner final : public ads::BannerView, public ScriptedAdvert {
public:
    using ScriptedAdvert::ScriptedAdvert;
    void setAdUnitId(const std::string& id) override { unitId = id; }
    void setAdaptiveSize() override {}
    void setPlacement(ads::HAlign, ads::VAlign) override {}
    void onLoaded(ads::Notify n) override { loadedN = std::move(n); }
    void onError(ads::NotifyError n) override { errorN = std::move(n); }
    void load(const ads::Request&) override { ScriptedAdvert::load(); }
    void show() override {
        // A banner needs no finished load to count as shown, and no listener or counter is
        // involved.
        if (!destroyed) shown = true;
    }
    void destroy() override { ScriptedAdvert::destroy(); }
};

class Interstitial final : public ads::Interstitial, public ScriptedAdvert {
public:
    using ScriptedAdvert::ScriptedAdvert;
    void setAdUnitId(const std::string& id) override { unitId = id; }
    void onLoaded(ads::Notify n) override { loadedN = std::move(n); }
    void onError(ads::NotifyError n) override { errorN = std::move(n); }
    void onShown(ads::Notify n) override { shownN = std::move(n); }
    // Never sent: showing an interstitial that is not loaded silently shows nothing.
    void onFailedToShow(ads::NotifyError) override {}
    void onDismissed(ads::Notify n) override { dismissedN = std::move(n); }
    void load(const ads::Request&) override { ScriptedAdvert::load(); }
    bool isLoaded() const override { return !destroyed && loaded; }
    void show() override { ScriptedAdvert::show(); }
    void destroy() override { ScriptedAdvert::destroy(); }
};

class Rewarded final : public ads::RewardedVideo, public ScriptedAdvert {
public:
    using ScriptedAdvert::ScriptedAdvert;
    void setAdUnitId(const std::string& id) override { unitId = id; }
    void onLoaded(ads::Notify n) override { loadedN = std::move(n); }
    void onError(ads::NotifyError n) override { errorN = std::move(n); }
    void onShown(ads::Notify n) override { shownN = std::move(n); }
    void onDismissed(ads::Notify n) override { dismissedN = std::move(n); }
    void load(const ads::Request&) override { ScriptedAdvert::load(); }
    bool isLoaded() const override { return loaded; }
    void show() override { ScriptedAdvert::show(); }
};

// An advert the game has let go of reads "none", just like a destroyed one.
std::string stateOf(const std::weak_ptr<ScriptedAdvert>& w) {
    auto a = w.lock();
    return a ? a->state() : "none";
}

}  // namespace
}  // namespace detail

using detail::Kind;

ScriptedAds::ScriptedAds() : script_(std::make_shared<detail::AdsScript>()) {}
ScriptedAds::~ScriptedAds() = default;

bool ScriptedAds::isAvailable() const { return script_->available; }
bool ScriptedAds::isSupported(ads::Network n) const { return n == ads::Network::AdMob && script_->networkSupported; }

void ScriptedAds::setup(ads::Network n) {
    if (isAvailable() && isSupported(n)) script_->setUp = true;
}

void ScriptedAds::onInitialised(ads::Notify n) { script_->onInitialised = std::move(n); }

// Each call while the service is available sends the notification again, before returning. The
// listener is called through a copy, so it may register another one from inside the call.
void ScriptedAds::initialise() {
    if (!script_->available) return;
    script_->initialised = true;
    auto n = script_->onInitialised;
    if (n) n();
}

std::shared_ptr<ads::BannerView> ScriptedAds::createBannerView() {
    if (!script_->available || script_->bannerFails) return nullptr;
    auto b = std::make_shared<detail::Banner>(Kind::Banner, script_);
    script_->adverts.push_back(b);
    ++script_->bannersCreated;
    return b;
}

bool ScriptedAds::interstitialsSupported() const { return script_->available && script_->interstitials; }

std::shared_ptr<ads::Interstitial> ScriptedAds::createInterstitial() {
    if (!interstitialsSupported()) return nullptr;
    auto i = std::make_shared<detail::Interstitial>(Kind::Interstitial, script_);
    script_->adverts.push_back(i);
    // Only the newest interstitial is tracked for interstitialState(); older ones stay in adverts,
    // so they can still be completed or dismissed.
    script_->interstitial = i;
    ++script_->interstitialsCreated;
    return i;
}

bool ScriptedAds::rewardedVideosSupported() const { return script_->available && script_->rewarded; }

std::shared_ptr<ads::RewardedVideo> ScriptedAds::createRewardedVideo() {
    if (!rewardedVideosSupported()) return nullptr;
    auto r = std::make_shared<detail::Rewarded>(Kind::Rewarded, script_);
    script_->adverts.push_back(r);
    script_->rewardedVideo = r;
    ++script_->rewardedCreated;
    return r;
}

void ScriptedAds::setAvailable(bool on) { script_->available = on; }
void ScriptedAds::setNetworkSupported(bool on) { script_->networkSupported = on; }
void ScriptedAds::setInterstitialsSupported(bool on) { script_->interstitials = on; }
void ScriptedAds::setRewardedVideosSupported(bool on) { script_->rewarded = on; }
void ScriptedAds::setBannerCreationFails(bool on) { script_->bannerFails = on; }
// Applies to loads requested from now on. Loads already pending stay so until completePending(),
// even if the mode goes back to Ok.
void ScriptedAds::setLoadMode(AdLoadMode mode) { script_->mode = mode; }
void ScriptedAds::setErrorCode(int code) { script_->errorCode = code; }
void ScriptedAds::setShownAtOnce(bool on) { script_->shownAtOnce = on; }

int ScriptedAds::completePending() {
    int done = 0;
    // Works on a snapshot, so adverts created by a listener wait for the next call, while the
    // flags are read afresh at each turn. With two loads pending, if the first listener destroys
    // the second advert, the result is 1.
    for (auto& a : script_->live())
        if (!a->destroyed && a->loading) {
            a->finishLoad();
            ++done;
        }
    return done;
}

int ScriptedAds::sendHeldShown() {
    int sent = 0;
    // An advert dismissed by an earlier listener in this round has already sent its held
    // notification and lost the flag, so it is not told twice.
    for (auto& a : script_->live())
        if (a->shownHeld) {
            a->sendHeldShown();
            ++sent;
        }
    return sent;
}

bool ScriptedAds::dismiss() {
    bool any = false;
    // Banners stay up; they leave the screen through destroy(). The shown flag is read at each
    // advert's turn, so one that a listener puts on screen during the round is dismissed too if
    // its turn is still to come.
    for (auto& a : script_->live())
        if (a->kind != Kind::Banner && a->shown) {
            a->dismiss();
            any = true;
        }
    return any;
}

bool ScriptedAds::setUpDone() const { return script_->setUp; }
bool ScriptedAds::initialised() const { return script_->initialised; }

bool ScriptedAds::bannerShown() const {
    for (auto& w : script_->adverts)
        if (auto a = w.lock(); a && a->kind == Kind::Banner && a->shown && !a->destroyed) return true;
    return false;
}

int ScriptedAds::bannersCreated() const { return script_->bannersCreated; }
std::string ScriptedAds::interstitialState() const { return detail::stateOf(script_->interstitial); }
std::string ScriptedAds::rewardedState() const { return detail::stateOf(script_->rewardedVideo); }
int ScriptedAds::interstitialsCreated() const { return script_->interstitialsCreated; }
int ScriptedAds::interstitialLoadRequests() const { return script_->interstitialLoads; }
int ScriptedAds::interstitialShows() const { return script_->interstitialShows; }
int ScriptedAds::rewardedCreated() const { return script_->rewardedCreated; }
int ScriptedAds::rewardedLoadRequests() const { return script_->rewardedLoads; }
int ScriptedAds::rewardedShows() const { return script_->rewardedShows; }

}  // namespace lh
