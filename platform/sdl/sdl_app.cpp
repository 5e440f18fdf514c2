#include "sdl_app.h"

#include <signal.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace lh {

namespace {
// More real time than this between two rounds (a stall, a debugger) is not made up for.
constexpr std::uint64_t kMaxStepMs = 250;
// The loop wakes at least this often, with nothing due (the network is looked at then).
constexpr std::int64_t kLongestSleepMs = 1000;

// SDL turns SIGINT and SIGTERM into a quit event; the hang-up a closing terminal sends is
// caught here and handled by the loop the same way. The handler only raises a flag.
volatile std::sig_atomic_t gHangUp = 0;
struct sigaction gHangUpBefore {};
extern "C" void onHangUp(int) { gHangUp = 1; }

}  // namespace

SdlApp::SdlApp(Stage& stage, Scheduler& scheduler, SdlAppEvents& events, SdlAppOptions options)
    : SdlApp(scheduler, events, std::move(options)) {
    setStage(stage);
}

SdlApp::SdlApp(Scheduler& scheduler, SdlAppEvents& events, SdlAppOptions options)
    : scheduler_(scheduler), events_(events), options_(std::move(options)) {
    // The back key comes to us instead of leaving the application.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The screen saver is the system's to run, unless the game keeps the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(options_.width, 80), std::max(options_.height, 48), flags);
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open the window: " + why);
    }
    if (options_.icon.width > 0 && options_.icon.height > 0) {
        render::Image& icon = options_.icon;
        if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                                      icon.width * 4, SDL_PIXELFORMAT_RGBA32)) {
            SDL_SetWindowIcon(window_, surface);
            SDL_FreeSurface(surface);
        }
    }
    std::string why;
    presenter_ = makePresenter(window_, options_.drawing, why);
    if (!presenter_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot make a renderer for the window: " + why);
    }
    // Making the renderer may hide and show the window again while SDL tries its drivers;
    // those are not the player switching away, so the window starts with a clean slate.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    build_ = [this] { return buildDrawList(*stage_); };
    catchHangUp();
}

void SdlApp::setStage(Stage& stage) {
    stage_ = &stage;
    // The game's clock runs from here: the time the window waited for its stage is not played.
    lastTicks_ = SDL_GetTicks64();
    if (options_.paceAmbientMotion) stage_->setAmbientPacing(Stage::AmbientPacing{});
    stage_->noteInput();
    redraw_ = true;
}

void SdlApp::catchHangUp() {
    struct sigaction hangUp {};
    hangUp.sa_handler = onHangUp;
    sigemptyset(&hangUp.sa_mask);
    struct sigaction before {};
    if (sigaction(SIGHUP, &hangUp, &before) != 0) return;
    if (before.sa_handler == SIG_IGN) {
        // Started with hang-ups ignored (nohup): so they stay.
        sigaction(SIGHUP, &before, nullptr);
        return;
    }
    gHangUp = 0;
    gHangUpBefore = before;
    hangUpCaught_ = true;
}

SdlApp::~SdlApp() {
    if (hangUpCaught_) sigaction(SIGHUP, &gHangUpBefore, nullptr);
    presenter_.reset();
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlApp::watchNetwork(const NetworkInfo* network) {
    network_ = network;
    if (network_) lastActive_ = activeInterfaces();
    if (network_ && overlay_) overlay_->setOnline(!lastActive_.empty());
    lastNetworkPoll_ = SDL_GetTicks64();
}

WindowLayout SdlApp::layout() const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    return layOutWindow(w, h, overlay_ ? overlay_->reserved() : Strips{});
}

Point SdlApp::toStage(int windowX, int windowY) const { return layout().toStage({double(windowX), double(windowY)}); }

void SdlApp::setOverlay(Overlay* overlay) {
    overlay_ = overlay;
    if (overlay_ && network_) overlay_->setOnline(!lastActive_.empty());
    redraw_ = true;
    frameToOverlay();
}

void SdlApp::frameToOverlay() {
    if (!overlay_) return;
    WindowLayout l = layout();
    overlay_->setFrame(l.frameWidth, l.frameHeight);
}

int SdlApp::msUntilDue() const {
    // Frames are worth waking for only when something will move in them on its own; the
    // frames slept through are run on waking, before the input that woke the loop.
    std::int64_t at = scheduler_.nextTimerDue();
    if (std::optional<std::int64_t> frame = stage_->nextMotionFrame()) {
        std::int64_t frameAt = Scheduler::frameTime(*frame);
        at = at < 0 ? frameAt : std::min(at, frameAt);
    }
    if (at < 0) at = scheduler_.now() + kLongestSleepMs;
    std::int64_t due = at - scheduler_.now();
    std::int64_t passed = static_cast<std::int64_t>(SDL_GetTicks64() - lastTicks_);
    return static_cast<int>(std::clamp<std::int64_t>(due - passed, 0, kLongestSleepMs));
}

int SdlApp::run() {
    // The first frame goes out at once, before any waiting.
    bool going = step(0);
    while (going) going = step(msUntilDue());
    return 0;
}

bool SdlApp::step(int maxWaitMs) {
    if (finished_) return false;
    if (!stage_) throw std::logic_error("the window has no stage to show (SdlApp::setStage)");
    events_.launched();
    frameToOverlay();
    SDL_Event e;
    sleptFor_ = std::max(maxWaitMs, 0);
    bool got = SDL_WaitEventTimeout(&e, sleptFor_) != 0;
    // Timers that fell due while waiting run before the input that woke us.
    advanceClock();
    if (got) {
        handle(e);
        while (!finished_ && SDL_PollEvent(&e)) handle(e);
    }
    if (!finished_ && gHangUp) requestClose();
    if (!finished_ && events_.ended()) finished_ = true;
    if (finished_) return false;
    pollNetwork();
    drawIfChanged();
    updateCursor();
    if (onRound_) onRound_();
    return !finished_;
}

void SdlApp::advanceClock() {
    std::uint64_t now = SDL_GetTicks64();
    // A planned sleep is made up for in full; beyond it, a stall is not.
    std::uint64_t passed = std::min(now - lastTicks_, kMaxStepMs + static_cast<std::uint64_t>(sleptFor_));
    lastTicks_ = now;
    if (passed > 0) scheduler_.advance(static_cast<std::int64_t>(passed));
}

void SdlApp::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        requestClose();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        releaseOutside();
        events_.deactivate();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        events_.activate();
        redraw_ = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindow(e.window);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // Some drivers lose what target textures held: the kept frame is drawn whole again.
        presenter_->forget();
        redraw_ = true;
        break;
    case SDL_KEYDOWN:
        if (!e.key.repeat) handleKey(e.key.keysym.sym);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            pressAt({double(e.button.x), double(e.button.y)});
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            releaseAt({double(e.button.x), double(e.button.y)});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) moveTo({double(e.motion.x), double(e.motion.y)});
        break;
    // One finger is the pointer; others are ignored until it lifts.
    case SDL_FINGERDOWN:
        if (!fingerDown_) {
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            pressAt(fingerAt(e.tfinger));
        }
        break;
    case SDL_FINGERMOTION:
        if (fingerDown_ && e.tfinger.fingerId == finger_) moveTo(fingerAt(e.tfinger));
        break;
    case SDL_FINGERUP:
        if (fingerDown_ && e.tfinger.fingerId == finger_) {
            fingerDown_ = false;
            releaseAt(fingerAt(e.tfinger));
        }
        break;
    default:
        break;
    }
}

void SdlApp::handleWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
        requestClose();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        minimised_ = true;
        releaseOutside();
        events_.deactivate();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Whoever took the focus gets the button's release: a held item must not stay
        // stuck to the pointer, nor the next click go to ending its drag.
        releaseOutside();
        events_.deactivate();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        minimised_ = false;
        events_.activate();
        redraw_ = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        frameToOverlay();
        redraw_ = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        redraw_ = true;
        break;
    default:
        break;
    }
}

void SdlApp::handleKey(SDL_Keycode key) {
    stage_->noteInput();
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        if (overlay_ && overlay_->back()) return;
        // Unhandled, the back key leaves the application, as on the phone.
        if (!events_.key(DeviceKey::Back)) requestClose();
        break;
    case SDLK_F1:
    case SDLK_MENU:
        events_.key(DeviceKey::Menu);
        break;
    case SDLK_F3:
    case SDLK_AC_SEARCH:
        events_.key(DeviceKey::Search);
        break;
    default:
        break;
    }
}

Point SdlApp::fingerAt(const SDL_TouchFingerEvent& f) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    return {f.x * w, f.y * h};
}

void SdlApp::pressAt(Point window) {
    pointer_ = window;
    cursorDirty_ = true;
    if (owner_ != Owner::None) return;  // a second button or finger while one is down
    WindowLayout l = layout();
    if (overlay_ && overlay_->pointerDown(l.toOverlay(window))) {
        owner_ = Owner::Overlay;
        return;
    }
    // A press on the empty bars beside the stage is nobody's.
    if (!l.stage.contains(window)) return;
    owner_ = Owner::Stage;
    stage_->pointerDown(l.toStage(window));
}

void SdlApp::moveTo(Point window) {
    pointer_ = window;
    cursorDirty_ = true;
    if (owner_ != Owner::Overlay) stage_->pointerMove(layout().toStage(window));
}

void SdlApp::releaseAt(Point window) {
    pointer_ = window;
    cursorDirty_ = true;
    Owner owner = owner_;
    owner_ = Owner::None;
    WindowLayout l = layout();
    if (owner == Owner::Overlay) overlay_->pointerUp(l.toOverlay(window));
    else if (owner == Owner::Stage) stage_->pointerUp(l.toStage(window));
}

void SdlApp::releaseOutside() {
    if (owner_ == Owner::None) return;
    // Far beyond the stage and any art around it, so nothing is dropped on or tapped.
    const Point outside{-1e6, -1e6};
    Owner owner = owner_;
    owner_ = Owner::None;
    fingerDown_ = false;
    if (owner == Owner::Overlay) overlay_->pointerUp(outside);
    else stage_->pointerUp(outside);
}

void SdlApp::drawIfChanged() {
    bool overlayChanged = overlay_ && overlay_->version() != lastOverlay_;
    if (!redraw_ && !overlayChanged && stage_->activity() == lastActivity_) return;
    if (minimised_) return;
    lastActivity_ = stage_->activity();
    lastOverlay_ = overlay_ ? overlay_->version() : 0;
    int w = 0, h = 0;
    presenter_->outputSize(w, h);
    WindowLayout l = layOutWindow(w, h, overlay_ ? overlay_->reserved() : Strips{});
    DrawList list = build_();
    DrawList over;
    if (overlay_) overlay_->draw(over);
    if (!redraw_ && list == shown_ && over == shownOverlay_ && l.stage.x == shownStage_.x && l.stage.y == shownStage_.y &&
        l.stage.w == shownStage_.w && l.stage.h == shownStage_.h)
        return;
    bool exposed = redraw_;
    redraw_ = false;
    presenter_->present(list, over, l, exposed);
    shown_ = std::move(list);
    shownOverlay_ = std::move(over);
    shownStage_ = l.stage;
    ++presented_;
    cursorDirty_ = true;  // what is under the pointer may have changed
}

void SdlApp::updateCursor() {
    if (!cursorDirty_) return;
    cursorDirty_ = false;
    bool hand = false;
    WindowLayout l = layout();
    Point over = l.toOverlay(pointer_);
    if (overlay_ && overlay_->covers(over)) hand = overlay_->buttonAt(over);
    else hand = l.stage.contains(pointer_) && stage_->buttonAt(l.toStage(pointer_));
    if (hand == handShown_) return;
    handShown_ = hand;
    // The cursors are read from the system's theme the first time they are shown.
    SDL_Cursor*& cursor = hand ? hand_ : arrow_;
    if (!cursor) cursor = SDL_CreateSystemCursor(hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    if (cursor) SDL_SetCursor(cursor);
}

std::set<std::string> SdlApp::activeInterfaces() const {
    std::set<std::string> names;
    for (const auto& i : network_->interfaces())
        if (i.active) names.insert(i.name);
    return names;
}

void SdlApp::pollNetwork() {
    if (!network_ || options_.networkPollMs <= 0) return;
    std::uint64_t now = SDL_GetTicks64();
    if (now - lastNetworkPoll_ < static_cast<std::uint64_t>(options_.networkPollMs)) return;
    lastNetworkPoll_ = now;
    std::set<std::string> active = activeInterfaces();
    if (active == lastActive_) return;
    lastActive_ = std::move(active);
    if (overlay_) overlay_->setOnline(!lastActive_.empty());
    events_.networkChanged();
}

void SdlApp::requestClose() {
    if (closing_) return;
    closing_ = true;
    if (onClose_) onClose_();
    finished_ = true;
}

}  // namespace lh
