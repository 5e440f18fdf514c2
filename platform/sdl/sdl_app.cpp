#include "sdl_app.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace lh {

namespace {
// More real time than this between two rounds (a stall, a debugger) is not made up for.
constexpr std::uint64_t kMaxStepMs = 250;
// The loop wakes at least this often, with nothing due (the network is looked at then).
constexpr std::int64_t kLongestSleepMs = 1000;

// Whether the renderer draws with the processor: SDL's software renderer, or a GL driver that
// rasterises in software (Mesa's llvmpipe, softpipe and swrast, as under Xvfb).
bool drawsWithTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return true;
    std::string name = info.name;
    if (name == "software") return true;
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int kGlRenderer = 0x1F01;
    const unsigned char* what = getString ? getString(kGlRenderer) : nullptr;
    if (!what) return false;
    std::string gl = reinterpret_cast<const char*>(what);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(cpu) != std::string::npos) return true;
    return false;
}
}  // namespace

SdlApp::SdlApp(Stage& stage, Scheduler& scheduler, SdlAppEvents& events, SdlAppOptions options)
    : stage_(stage), scheduler_(scheduler), events_(events), options_(std::move(options)) {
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
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!sdlRenderer_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot make a renderer for the window: " + why);
    }
    // Making the renderer may hide and show the window again while SDL tries its drivers;
    // those are not the player switching away, so the window starts with a clean slate.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    cpuDrawing_ = drawsWithTheProcessor(sdlRenderer_);
    renderer_ = std::make_unique<render::Renderer>(sdlRenderer_, options_.fonts);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    build_ = [this] { return buildDrawList(stage_); };
    lastTicks_ = SDL_GetTicks64();
    if (options_.paceAmbientMotion) stage_.setAmbientPacing(Stage::AmbientPacing{});
    stage_.noteInput();
}

SdlApp::~SdlApp() {
    renderer_.reset();
    if (target_) SDL_DestroyTexture(target_);
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlApp::watchNetwork(const NetworkInfo* network) {
    network_ = network;
    if (network_) lastActive_ = activeInterfaces();
    lastNetworkPoll_ = SDL_GetTicks64();
}

Point SdlApp::toStage(int windowX, int windowY) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    return {windowX * Stage::kWidth / std::max(w, 1), windowY * Stage::kHeight / std::max(h, 1)};
}

int SdlApp::msUntilDue() const {
    // Frames are worth waking for only when something will move in them on its own; the
    // frames slept through are run on waking, before the input that woke the loop.
    std::int64_t at = scheduler_.nextTimerDue();
    if (std::optional<std::int64_t> frame = stage_.nextMotionFrame()) {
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
    events_.launched();
    SDL_Event e;
    sleptFor_ = std::max(maxWaitMs, 0);
    bool got = SDL_WaitEventTimeout(&e, sleptFor_) != 0;
    // Timers that fell due while waiting run before the input that woke us.
    advanceClock();
    if (got) {
        handle(e);
        while (!finished_ && SDL_PollEvent(&e)) handle(e);
    }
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
        events_.deactivate();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        events_.activate();
        redraw_ = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindow(e.window);
        break;
    case SDL_KEYDOWN:
        if (!e.key.repeat) handleKey(e.key.keysym.sym);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            pressAt(toStage(e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            releaseAt(toStage(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) moveTo(toStage(e.motion.x, e.motion.y));
        break;
    // One finger is the pointer; others are ignored until it lifts.
    case SDL_FINGERDOWN:
        if (!fingerDown_) {
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            pressAt({e.tfinger.x * Stage::kWidth, e.tfinger.y * Stage::kHeight});
        }
        break;
    case SDL_FINGERMOTION:
        if (fingerDown_ && e.tfinger.fingerId == finger_) moveTo({e.tfinger.x * Stage::kWidth, e.tfinger.y * Stage::kHeight});
        break;
    case SDL_FINGERUP:
        if (fingerDown_ && e.tfinger.fingerId == finger_) {
            fingerDown_ = false;
            releaseAt({e.tfinger.x * Stage::kWidth, e.tfinger.y * Stage::kHeight});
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
        events_.deactivate();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        events_.deactivate();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        minimised_ = false;
        events_.activate();
        redraw_ = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        redraw_ = true;
        break;
    default:
        break;
    }
}

void SdlApp::handleKey(SDL_Keycode key) {
    stage_.noteInput();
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

void SdlApp::pressAt(Point p) {
    pointer_ = p;
    cursorDirty_ = true;
    if (owner_ != Owner::None) return;  // a second button or finger while one is down
    if (overlay_ && overlay_->pointerDown(p)) {
        owner_ = Owner::Overlay;
        return;
    }
    owner_ = Owner::Stage;
    stage_.pointerDown(p);
}

void SdlApp::moveTo(Point p) {
    pointer_ = p;
    cursorDirty_ = true;
    if (owner_ != Owner::Overlay) stage_.pointerMove(p);
}

void SdlApp::releaseAt(Point p) {
    pointer_ = p;
    cursorDirty_ = true;
    Owner owner = owner_;
    owner_ = Owner::None;
    if (owner == Owner::Overlay) overlay_->pointerUp(p);
    else if (owner == Owner::Stage) stage_.pointerUp(p);
}

void SdlApp::drawIfChanged() {
    bool overlayChanged = overlay_ && overlay_->version() != lastOverlay_;
    if (!redraw_ && !overlayChanged && stage_.activity() == lastActivity_) return;
    if (minimised_) return;
    lastActivity_ = stage_.activity();
    lastOverlay_ = overlay_ ? overlay_->version() : 0;
    DrawList list = build_();
    if (overlay_) overlay_->draw(list);
    if (!redraw_ && list == shown_) return;
    redraw_ = false;
    SDL_Texture* target = supersampleTarget();
    supersampled_ = target != nullptr;
    if (target) {
        SDL_SetRenderTarget(sdlRenderer_, target);
        renderer_->draw(list);
        SDL_SetRenderTarget(sdlRenderer_, nullptr);
        SDL_RenderCopy(sdlRenderer_, target, nullptr, nullptr);
    } else {
        renderer_->draw(list);
    }
    SDL_RenderPresent(sdlRenderer_);
    shown_ = std::move(list);
    ++presented_;
    cursorDirty_ = true;  // what is under the pointer may have changed
}

SDL_Texture* SdlApp::supersampleTarget() {
    if (options_.supersample == Supersample::Off || supersampleFailed_) return nullptr;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    if (options_.supersample == Supersample::Auto && (cpuDrawing_ || static_cast<long>(w) * h > 1920L * 1200))
        return nullptr;
    if (!(info.flags & SDL_RENDERER_TARGETTEXTURE) || w <= 0 || h <= 0 ||
        (info.max_texture_width && 2 * w > info.max_texture_width) ||
        (info.max_texture_height && 2 * h > info.max_texture_height))
        return nullptr;
    if (target_ && targetW_ == 2 * w && targetH_ == 2 * h) return target_;
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, 2 * w, 2 * h);
    if (!target_) {
        std::fprintf(stderr, "window: cannot draw at twice the size (%s); drawing at the window's size\n",
                     SDL_GetError());
        supersampleFailed_ = true;
        return nullptr;
    }
    targetW_ = 2 * w;
    targetH_ = 2 * h;
    // Halving with linear filtering averages each square of four pixels.
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    return target_;
}

void SdlApp::updateCursor() {
    if (!cursorDirty_) return;
    cursorDirty_ = false;
    bool hand = false;
    if (overlay_ && overlay_->covers(pointer_)) hand = overlay_->buttonAt(pointer_);
    else hand = stage_.buttonAt(pointer_);
    if (hand == handShown_) return;
    handShown_ = hand;
    if (SDL_Cursor* c = hand ? hand_ : arrow_) SDL_SetCursor(c);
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
    events_.networkChanged();
}

void SdlApp::requestClose() {
    if (closing_) return;
    closing_ = true;
    if (onClose_) onClose_();
    finished_ = true;
}

}  // namespace lh
