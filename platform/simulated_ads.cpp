/*
 * Plays the part of an advert network inside the game: adverts load after a set delay, are drawn
 * as plain boxes and text, and are closed by the player. The service and the handles it gives out
 * share one Core, which holds the banners, the full-screen advert on show and its countdown. Calls
 * on a handle change that state and queue notifications on the Scheduler, while drawing and hit
 * tests read the same state. A full-screen advert must go through load, show, countdown and close
 * in that order. Changes to the picture raise a version number that a caller can compare.
 */
#include "platform/simulated_ads.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/stage.h"

namespace lh {

using ads::HAlign;
using ads::Notify;
using ads::NotifyError;
using ads::VAlign;

namespace {

// Shared between a SimBanner and the list in Core, so the banner can still be drawn when the game
// has dropped its handle without destroying it.
struct BannerState {
    bool adaptive = false;
    HAlign h = HAlign::Centre;
    VAlign v = VAlign::Bottom;
    bool loaded = false, shown = false, destroyed = false;
    Notify loadedN;
    NotifyError errorN;

    static constexpr double kHeight = 50;
    // Within a frame of the given size.
    Rect rect(double frameW, double frameH) const {
        // In an 800 by 480 frame a fixed banner at the bottom centre gets x = (800 - 320) / 2 =
        // 240 and y = 480 - 50 = 430; an adaptive one spans the frame, so its x is 0 for every
        // alignment.
        double w = adaptive ? frameW : 320, hgt = kHeight;
        double x = h == HAlign::Left ? 0 : h == HAlign::Centre ? (frameW - w) / 2 : frameW - w;
        double y = v == VAlign::Top ? 0 : v == VAlign::Middle ? (frameH - hgt) / 2 : frameH - hgt;
        return {x, y, w, hgt};
    }
    // Loading and showing may come in either order: a banner shown early appears once its load
    // ends.
    bool visible() const { return loaded && shown && !destroyed; }
};

// State of one interstitial or rewarded video. loaded is true only between a finished load and the
// next show or destroy, so each showing needs a load of its own.
struct FullAd {
    explicit FullAd(SimulatedAds::FullScreen k) : kind(k) {}
    SimulatedAds::FullScreen kind;
    bool loaded = false, destroyed = false;
    Notify loadedN, shownN, dismissedN;
    NotifyError errorN, failedN;
};

// Calling an empty std::function throws, and a listener may never have been set or may have been
// cleared by destroyFull, hence the test.
void call(const Notify& n) {
    if (n) n();
}
void call(const NotifyError& n, int code) {
    if (n) n(code);
}

Rect fromPoints(double x, double y, double w, double h) { return {x, y, w, h}; }

void addRect(DrawList& list, Rect r, Color c) {
    list.add(FillItem{{{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}}, c, 1.0});
}

void addOutline(DrawList& list, Rect r, Color c, double width) {
    list.add(StrokeItem{{{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}}, true, width, c, 1.0});
}

void addText(DrawList& list, const std::string& s, double x, double y, double width, double size, Color c,
             bool bold = false) {
    TextItem t;
    t.text = s;
    t.x = x;
    t.y = y;
    t.width = width;
    t.size = size;
    t.color = c;
    t.align = TextAlign::Centre;
    t.bold = bold;
    list.add(std::move(t));
}

}  // namespace

// Must be owned by a shared_ptr: later() and the countdown use weak_from_this(), which without an
// owner gives an expired pointer, and their callbacks would then do nothing.
struct SimulatedAds::Core : std::enable_shared_from_this<SimulatedAds::Core> {
    Core(Scheduler& s, SimulatedAdsSettings st) : scheduler(s), settings(st) {}

    Scheduler& scheduler;
    SimulatedAdsSettings settings;
    double frameW = Stage::kWidth, frameH = Stage::kHeight;
    // Offline hides the banners but leaves their loaded and shown flags alone, so they come back
    // when the connection does. A full-screen advert on show is not affected.
    bool online = true;
    std::uint64_t version = 0;
    bool setUp = false;
    std::vector<Notify> initialised;
    std::vector<std::shared_ptr<BannerState>> banners;  // kept until destroyed, like a view on screen
    std::shared_ptr<FullAd> showing;                     // held while on show
    // Zero while an advert is on show means that it may be closed.
    int secondsLeft = 0;
    Scheduler::TimerId countdown = 0;
    bool pressingClose = false;

    // Runs fn later on the game's thread, unless the service has gone by then.
    void later(std::int64_t ms, std::function<void()> fn) {
        // Only a weak pointer goes into the queue, so waiting work does not keep Core alive.
        // Callers may capture a raw Core pointer or this because fn is skipped once Core has
        // expired.
        std::weak_ptr<Core> self = weak_from_this();
        scheduler.after(ms, [self, fn = std::move(fn)] {
            if (self.lock()) fn();
        });
    }

    void changed() { ++version; }

    void loadFull(const std::shared_ptr<FullAd>& ad) {
        if (ad->destroyed) return;
        // Weak, so a load in progress does not keep alive an advert the game has let go; its
        // result is then dropped without a notification.
        std::weak_ptr<FullAd> weak = ad;
        later(settings.loadDelayMs, [this, weak] {
            auto a = weak.lock();
            if (!a || a->destroyed) return;
            if (settings.failLoads) {
                call(a->errorN, kNoFill);
                return;
            }
            a->loaded = true;
            call(a->loadedN);
        });
    }

    void showFull(const std::shared_ptr<FullAd>& ad) {
        if (ad->destroyed) return;
        // Only one full-screen advert can be on show, so a second is refused with the same code as
        // one not loaded. The refusal goes through the scheduler instead of being called from
        // inside show(). SimRewarded registers no failure listener, so there the refusal is
        // silent.
        if (!ad->loaded || showing) {
            std::weak_ptr<FullAd> weak = ad;
            later(0, [weak] {
                if (auto a = weak.lock()) call(a->failedN, kNotReady);
            });
            return;
        }
        ad->loaded = false;  // an advert is shown once; the game loads the next
        // This strong reference keeps the advert on the screen even if the game releases its
        // handle.
        showing = ad;
        secondsLeft = ad->kind == FullScreen::Rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
        // A negative setting becomes 0, which makes the advert closable at once and starts no
        // timer. Left negative, close() would accept it while closeVisible(), which tests for
        // exactly 0, would never offer the button.
        secondsLeft = std::max(secondsLeft, 0);
        pressingClose = false;
        if (secondsLeft > 0) {
            std::weak_ptr<Core> self = weak_from_this();
            countdown = scheduler.every(1000, [self] {
                if (auto c = self.lock()) c->tick();
            });
        }
        changed();
        std::weak_ptr<FullAd> weak = ad;
        later(0, [weak] {
            if (auto a = weak.lock()) call(a->shownN);
        });
    }

    void tick() {
        // With 3 seconds set, the ticks leave 2, 1 and 0, and the third cancels the timer. The
        // advert stays up after that until close() is called.
        if (!showing || secondsLeft <= 0) return;
        if (--secondsLeft == 0) stopCountdown();
        changed();
    }

    void stopCountdown() {
        // An id of 0 stands for no timer, so calling this again does nothing; close() does so
        // after tick() has already stopped the countdown.
        if (countdown) scheduler.cancel(countdown);
        countdown = 0;
    }

    bool close() {
        if (!showing || secondsLeft > 0) return false;
        // The slot is emptied before the dismissal is queued, so a listener can show another
        // advert from its notification. The queued call holds the advert strongly, unlike the one
        // for shown, so the dismissal arrives even if the game has dropped its handle.
        std::shared_ptr<FullAd> ad = std::move(showing);
        showing.reset();
        stopCountdown();
        changed();
        later(0, [ad] { call(ad->dismissedN); });
        return true;
    }

    // An advert destroyed while on show stays on the screen, as a real network's does: it
    // keeps its countdown and is closed as ever, but tells nobody (its notifications go).
    void destroyFull(const std::shared_ptr<FullAd>& ad) {
        // Callbacks already queued find either the destroyed flag or empty notifications. The
        // showing pointer is left as it is, which keeps the advert on the screen.
        ad->destroyed = true;
        ad->loaded = false;
        ad->loadedN = nullptr;
        ad->shownN = ad->dismissedN = nullptr;
        ad->errorN = ad->failedN = nullptr;
    }

    // secondsLeft is also 0 when nothing is on show, so both parts of the test are needed.
    bool closeVisible() const { return showing && secondsLeft == 0; }
};

namespace {

using Core = SimulatedAds::Core;

// The game's handle to a banner. The constructor enters the state in Core's list and only
// destroy() takes it out; dropping the handle does not remove the banner.
class SimBanner : public ads::BannerView {
public:
    SimBanner(std::shared_ptr<Core> core) : core_(std::move(core)), state_(std::make_shared<BannerState>()) {
        core_->banners.push_back(state_);
    }
    void setAdUnitId(const std::string&) override {}
    void setAdaptiveSize() override {
        state_->adaptive = true;
        core_->changed();
    }
    void setPlacement(HAlign h, VAlign v) override {
        state_->h = h;
        state_->v = v;
        core_->changed();
    }
    void onLoaded(Notify n) override { state_->loadedN = std::move(n); }
    void onError(NotifyError n) override { state_->errorN = std::move(n); }
    void load(const ads::Request&) override {
        if (state_->destroyed) return;
        std::weak_ptr<BannerState> weak = state_;
        Core* core = core_.get();
        // The raw pointer relies on later() checking that Core still exists. A shared pointer here
        // would let a pending load keep Core alive.
        core_->later(core_->settings.loadDelayMs, [core, weak] {
            auto s = weak.lock();
            if (!s || s->destroyed) return;
            if (core->settings.failLoads) {
                call(s->errorN, SimulatedAds::kNoFill);
                return;
            }
            s->loaded = true;
            core->changed();
            call(s->loadedN);
        });
    }
    void show() override {
        state_->shown = true;
        core_->changed();
    }
    void destroy() override {
        // The flag is needed besides the removal from the list: this handle still owns the state,
        // and a load already under way checks the flag before it reports anything.
        state_->destroyed = true;
        auto& list = core_->banners;
        list.erase(std::remove(list.begin(), list.end(), state_), list.end());
        core_->changed();
    }

private:
    std::shared_ptr<Core> core_;
    std::shared_ptr<BannerState> state_;
};

class SimInterstitial : public ads::Interstitial {
public:
    explicit SimInterstitial(std::shared_ptr<Core> core)
        : core_(std::move(core)), ad_(std::make_shared<FullAd>(SimulatedAds::FullScreen::Interstitial)) {}
    void setAdUnitId(const std::string&) override {}
    void onLoaded(Notify n) override { ad_->loadedN = std::move(n); }
    void onError(NotifyError n) override { ad_->errorN = std::move(n); }
    void onShown(Notify n) override { ad_->shownN = std::move(n); }
    void onFailedToShow(NotifyError n) override { ad_->failedN = std::move(n); }
    void onDismissed(Notify n) override { ad_->dismissedN = std::move(n); }
    void load(const ads::Request&) override { core_->loadFull(ad_); }
    bool isLoaded() const override { return ad_->loaded && !ad_->destroyed; }
    void show() override { core_->showFull(ad_); }
    void destroy() override { core_->destroyFull(ad_); }

private:
    std::shared_ptr<Core> core_;
    std::shared_ptr<FullAd> ad_;
};

// There is no separate reward notification. Because close() refuses while seconds remain,
// onDismissed is reached only after the countdown has run out.
class SimRewarded : public ads::RewardedVideo {
public:
    explicit SimRewarded(std::shared_ptr<Core> core)
        : core_(std::move(core)), ad_(std::make_shared<FullAd>(SimulatedAds::FullScreen::Rewarded)) {}
    void setAdUnitId(const std::string&) override {}
    void onLoaded(Notify n) override { ad_->loadedN = std::move(n); }
    void onError(NotifyError n) override { ad_->errorN = std::move(n); }
    void onShown(Notify n) override { ad_->shownN = std::move(n); }
    void onDismissed(Notify n) override { ad_->dismissedN = std::move(n); }
    void load(const ads::Request&) override { core_->loadFull(ad_); }
    bool isLoaded() const override { return ad_->loaded; }
    void show() override { core_->showFull(ad_); }

private:
    std::shared_ptr<Core> core_;
    std::shared_ptr<FullAd> ad_;
};

}  // namespace

SimulatedAds::SimulatedAds(Scheduler& scheduler, SimulatedAdsSettings settings)
    : core_(std::make_shared<Core>(scheduler, settings)) {}

// Handles held by the game can keep Core alive after the service has gone, so the repeating timer
// is cancelled here and not left to Core's own end.
SimulatedAds::~SimulatedAds() { core_->stopCountdown(); }

bool SimulatedAds::isAvailable() const { return core_->settings.enabled; }
bool SimulatedAds::isSupported(ads::Network) const { return core_->settings.enabled; }
void SimulatedAds::setup(ads::Network) { core_->setUp = true; }
void SimulatedAds::onInitialised(Notify n) { core_->initialised.push_back(std::move(n)); }

void SimulatedAds::initialise() {
    if (!core_->settings.enabled) return;
    Core* core = core_.get();
    core_->later(core_->settings.initialiseDelayMs, [core] {
        // The list is read when the delay ends, so listeners added after initialise() but before
        // then are told too. It is copied because a listener may register another one, which could
        // move the vector during the loop.
        std::vector<Notify> listeners = core->initialised;
        for (auto& n : listeners) call(n);
    });
}

std::shared_ptr<ads::BannerView> SimulatedAds::createBannerView() {
    // While adverts are disabled the create methods give null, so callers must test the result.
    if (!core_->settings.enabled) return nullptr;
    return std::make_shared<SimBanner>(core_);
}

bool SimulatedAds::interstitialsSupported() const { return core_->settings.enabled; }

std::shared_ptr<ads::Interstitial> SimulatedAds::createInterstitial() {
    if (!core_->settings.enabled) return nullptr;
    return std::make_shared<SimInterstitial>(core_);
}

bool SimulatedAds::rewardedVideosSupported() const { return core_->settings.enabled; }

std::shared_ptr<ads::RewardedVideo> SimulatedAds::createRewardedVideo() {
    if (!core_->settings.enabled) return nullptr;
    return std::make_shared<SimRewarded>(core_);
}

// ---- on show

void SimulatedAds::setFrame(double width, double height) {
    // An unchanged size must not raise the version, as this may be called repeatedly with the same
    // frame.
    if (width == core_->frameW && height == core_->frameH) return;
    core_->frameW = width;
    core_->frameH = height;
    core_->changed();
}

Strips SimulatedAds::reserved() const {
    Strips s;
    // Strips take the largest height, not the sum: two banners at the bottom still reserve 50. A
    // banner in the middle reserves nothing, and the online flag is not consulted.
    for (const auto& b : core_->banners) {
        if (!b->visible()) continue;
        if (b->v == VAlign::Top) s.top = std::max(s.top, BannerState::kHeight);
        if (b->v == VAlign::Bottom) s.bottom = std::max(s.bottom, BannerState::kHeight);
    }
    return s;
}

// Keeps 16 units from the top and right edges: in a frame 800 wide it runs from x = 740 to 784.
// Drawing and hit tests both use this rectangle, so they agree.
Rect SimulatedAds::closeButton() const { return fromPoints(core_->frameW - 60, 16, 44, 44); }

SimulatedAds::FullScreen SimulatedAds::fullScreen() const {
    return core_->showing ? core_->showing->kind : FullScreen::None;
}

int SimulatedAds::secondsLeft() const { return core_->showing ? core_->secondsLeft : 0; }
bool SimulatedAds::close() { return core_->close(); }

void SimulatedAds::setOnline(bool online) {
    if (online == core_->online) return;
    core_->online = online;
    core_->changed();
}

int SimulatedAds::bannersOnShow() const {
    if (!core_->online) return 0;
    return static_cast<int>(std::count_if(core_->banners.begin(), core_->banners.end(),
                                          [](const auto& b) { return b->visible(); }));
}

std::uint64_t SimulatedAds::version() const { return core_->version; }

void SimulatedAds::draw(DrawList& list) const {
    const Color ink{255, 255, 255, 255};
    const double fw = core_->frameW, fh = core_->frameH;
    // Banners go into the list first so that the full-screen background added later lies over
    // them.
    for (const auto& b : core_->banners) {
        if (!b->visible() || !core_->online) continue;
        Rect r = b->rect(fw, fh);
        addRect(list, r, Color{32, 48, 64, 255});
        addOutline(list, r, Color{250, 200, 60, 255}, 2);
        addText(list, "Test advert: banner", r.x, r.y + 14, r.w, 18, ink);
    }
    if (!core_->showing) return;
    bool rewarded = core_->showing->kind == FullScreen::Rewarded;
    addRect(list, {0, 0, fw, fh}, rewarded ? Color{40, 24, 70, 255} : Color{16, 40, 72, 255});
    // The advert's card: an 800 by 480 area in the middle of the frame.
    const double x = (fw - Stage::kWidth) / 2, y = (fh - Stage::kHeight) / 2, w = Stage::kWidth;
    // x and y are the offsets that centre the card: a frame 1000 wide gives x = 100, so this
    // outline starts at 140 and is 720 wide.
    addOutline(list, {x + 40, y + 90, w - 80, Stage::kHeight - 180}, Color{250, 200, 60, 255}, 3);
    addText(list, "Test advert", x, y + 150, w, 48, ink, true);
    addText(list, rewarded ? "Rewarded video (simulated)" : "Interstitial (simulated)", x, y + 220, w, 26, ink);
    Rect c = closeButton();
    if (core_->secondsLeft > 0) {
        std::string left = std::to_string(core_->secondsLeft);
        addText(list, (rewarded ? "Reward in " : "Closes in ") + left + " s", x, y + 290, w, 24,
                Color{250, 200, 60, 255});
        addOutline(list, c, Color{180, 180, 180, 255}, 2);
        addText(list, left, c.x, c.y + 10, c.w, 20, Color{180, 180, 180, 255});
    } else {
        addText(list, "Close the advert with the button at the top right", x, y + 290, w, 22,
                Color{250, 200, 60, 255});
        addRect(list, c, Color{230, 230, 230, 255});
        // Two diagonals inset by 12 on each side form a cross of 20 by 20 inside the 44-unit
        // button.
        list.add(StrokeItem{{{c.x + 12, c.y + 12}, {c.right() - 12, c.bottom() - 12}}, false, 4, Color{20, 20, 20, 255}, 1.0});
        list.add(StrokeItem{{{c.right() - 12, c.y + 12}, {c.x + 12, c.bottom() - 12}}, false, 4, Color{20, 20, 20, 255}, 1.0});
    }
}

bool SimulatedAds::covers(Point p) const {
    // A full-screen advert takes every point, so presses do not reach the game beneath it, even
    // during the countdown.
    if (core_->showing) return true;
    return std::any_of(core_->banners.begin(), core_->banners.end(),
                       [&](const auto& b) {
                           return b->visible() && core_->online && b->rect(core_->frameW, core_->frameH).contains(p);
                       });
}

bool SimulatedAds::buttonAt(Point p) const {
    if (core_->showing) return core_->closeVisible() && closeButton().contains(p);
    return covers(p);  // a banner is a link
}

bool SimulatedAds::pointerDown(Point p) {
    if (!covers(p)) return false;
    // Noted at the press, so one begun before the countdown ended does not close the advert when
    // released afterwards.
    core_->pressingClose = core_->closeVisible() && closeButton().contains(p);
    return true;
}

bool SimulatedAds::pointerUp(Point p) {
    // A close needs both press and release on the button; sliding off cancels it. The flag is
    // cleared first, so each press counts once.
    bool pressed = core_->pressingClose;
    core_->pressingClose = false;
    if (pressed && core_->closeVisible() && closeButton().contains(p)) core_->close();
    return true;
}

bool SimulatedAds::back() {
    if (!core_->showing) return false;
    core_->close();  // closes only once the countdown has run out; taken either way
    return true;
}

const char* fullScreenName(SimulatedAds::FullScreen f) {
    switch (f) {
    case SimulatedAds::FullScreen::Interstitial: return "interstitial";
    case SimulatedAds::FullScreen::Rewarded: return "rewarded";
    case SimulatedAds::FullScreen::None: break;
    }
    return "none";
}

}  // namespace lh
