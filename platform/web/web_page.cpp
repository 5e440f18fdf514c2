#include "web_page.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace lh::web {

namespace {
// More real time than this between two frames (the page was in the background, a debugger)
// is not made up for.
constexpr double kMaxStepMs = 250;

// clang-format off
EM_JS(void, lh_js_start_page, (), { Module.lhPage.start(); });
EM_JS(void, lh_js_finish_page, (), { Module.lhPage.finish(); });
EM_JS(void, lh_js_cursor, (int hand), { Module.lhPage.setCursor(!!hand); });
// Reads one pixel back, which waits until the canvas has really been drawn.
EM_JS(void, lh_js_wait_for_canvas, (), { Module.lhPage.waitForCanvas(); });
// Where the stage went on the canvas (its pixels), and the pixels of one overlay unit.
EM_JS(void, lh_js_laid_out, (double x, double y, double w, double h, double unit), {
    Module.lhPage.laidOut(x, y, w, h, unit);
});
// A frame drawn: how long it took (the scheduler's step, the lists built and compared, the
// canvas drawn), whether it was drawn whole, and the share of the canvas drawn again.
EM_JS(void, lh_js_frame_drawn, (double ms, int whole, double share), {
    Module.lhPage.frameDrawn(ms, !!whole, share);
});
// Whether the browser says it is online (the simulated adverts draw no banner without it).
EM_JS(int, lh_js_page_online, (), { return navigator.onLine ? 1 : 0; });
// clang-format on

// Something due within this is waited for by an animation frame, not a timeout: the frame
// comes at the display's next refresh, as every frame after a timeout does.
constexpr double kSoonMs = 1;

EM_BOOL onAnimationFrame(double time, void*) {
    WebPage* page = WebPage::current();
    return page && page->frame(time) ? EM_TRUE : EM_FALSE;
}

void onWakeTimer(void*) {
    if (WebPage* page = WebPage::current()) page->timerFired();
}
}  // namespace

WebPage* WebPage::current_ = nullptr;

WebPage::WebPage(Stage& stage, Scheduler& scheduler, WebAppEvents& events)
    : stage_(stage), scheduler_(scheduler), events_(events) {}

void WebPage::setOverlay(Overlay* overlay) {
    overlay_ = overlay;
    if (overlay_) overlay_->setOnline(lh_js_page_online() != 0);
    redraw_ = true;
    frameToOverlay();
}

WindowLayout WebPage::layout() const {
    return layOutWindow(width_, height_, overlay_ ? overlay_->reserved() : Strips{});
}

void WebPage::frameToOverlay() {
    if (!overlay_) return;
    WindowLayout l = layout();
    overlay_->setFrame(l.frameWidth, l.frameHeight);
}

void WebPage::resized(int width, int height, int tileSize) {
    catchUp(emscripten_get_now());
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    painter_.setTileSize(std::max(tileSize, 0));
    redraw_ = true;  // a canvas given a new size loses its pixels
    shownUnit_ = -1;  // and the page is told where the stage is again
    cursorDirty_ = true;
    frameToOverlay();
    wake();
}

void WebPage::start() {
    current_ = this;
    // Flames and twinkles change every other frame and come to rest without input, as in
    // the desktop's window; the game's own clock is not paced.
    stage_.setAmbientPacing(Stage::AmbientPacing{});
    stage_.noteInput();
    lh_js_start_page();
    askFrame();
}

void WebPage::catchUp(double nowMs) {
    if (paused()) return;  // the time away is not played through
    if (lastMs_ < 0) {
        lastMs_ = nowMs;
        resting_ = false;
        return;
    }
    double passed = nowMs - lastMs_;
    if (passed < 1) return;  // less than a millisecond waits for the next look
    // A rest the page chose is made up for in full; beyond a running frame, a stall is not.
    if (!resting_ && passed > kMaxStepMs) {
        lastMs_ = nowMs - kMaxStepMs;
        passed = kMaxStepMs;
    }
    resting_ = false;
    auto whole = static_cast<std::int64_t>(passed);
    lastMs_ += static_cast<double>(whole);  // the part of a millisecond left counts next time
    scheduler_.advance(whole);
}

std::optional<double> WebPage::msUntilDue() const {
    if (redraw_ || cursorDirty_ || painter_.pending()) return 0.0;
    std::int64_t at = scheduler_.nextTimerDue();
    if (std::optional<std::int64_t> frame = stage_.nextMotionFrame()) {
        std::int64_t frameAt = Scheduler::frameTime(*frame);
        at = at < 0 ? frameAt : std::min(at, frameAt);
    }
    if (at < 0) return std::nullopt;
    double due = lastMs_ + static_cast<double>(at - scheduler_.now());
    return std::max(0.0, due - emscripten_get_now());
}

void WebPage::askFrame() {
    if (frameAsked_ || finished_ || paused()) return;
    frameAsked_ = true;
    emscripten_request_animation_frame(onAnimationFrame, nullptr);
}

void WebPage::wake() {
    stopTimer();
    askFrame();
}

void WebPage::stopTimer() {
    if (timer_ == 0) return;
    emscripten_clear_timeout(timer_);
    timer_ = 0;
}

void WebPage::timerFired() {
    timer_ = 0;
    askFrame();
}

void WebPage::planNext() {
    if (finished_ || paused() || frameAsked_) return;
    std::optional<double> ms = msUntilDue();
    if (ms && *ms <= kSoonMs) {
        askFrame();
        return;
    }
    // Nothing to draw before then: the page asks for no frame until the timer or an event.
    resting_ = true;
    stopTimer();
    if (ms) timer_ = emscripten_set_timeout(onWakeTimer, std::ceil(*ms), nullptr);
}

bool WebPage::frame(double nowMs) {
    frameAsked_ = false;
    if (finished_ || paused()) return false;
    ++loopFrames_;
    double began = emscripten_get_now();
    std::uint64_t drawnBefore = drawn_;
    events_.launched();
    // The frame's time may lie before the timeout that asked for it ran: the clock goes to
    // whichever is later, so that what fell due is there.
    catchUp(std::max(nowMs, emscripten_get_now()));
    if (events_.ended()) {
        finish();
        return false;
    }
    drawIfChanged();
    if (cursorDirty_) updateCursor();
    if (drawn_ != drawnBefore) {
        double share = static_cast<double>(painter_.redrawnArea()) / (static_cast<double>(width_) * height_);
        lh_js_frame_drawn(emscripten_get_now() - began, painter_.redrewWhole() ? 1 : 0, share);
    }
    planNext();
    return true;
}

void WebPage::drawIfChanged() {
    bool overlayChanged = overlay_ && overlay_->version() != lastOverlay_;
    if (!redraw_ && !overlayChanged && stage_.activity() == lastActivity_ && !painter_.pending()) return;
    if (paused()) return;
    lastActivity_ = stage_.activity();
    lastOverlay_ = overlay_ ? overlay_->version() : 0;
    // Only the clips that changed since the last frame are walked; the rest of the list is
    // the last frame's.
    DrawList list = rebuildDrawList(stage_, painter_.shownStage());
    DrawList over;
    if (overlay_) overlay_->draw(over);
    if (redraw_) painter_.forget();
    redraw_ = false;
    // A banner that comes or goes moves the stage: the layout is taken afresh every time.
    if (!paint(std::move(list), std::move(over), layout())) return;
    ++drawn_;
    // What is under a hovering mouse may have changed; a finger that has lifted points at nothing.
    if (hovering_) cursorDirty_ = true;
}

bool WebPage::paint(DrawList stage, DrawList overlay, const WindowLayout& l) {
    if (!painter_.paint(std::move(stage), std::move(overlay), l, width_, height_)) return false;
    if (!(l.stage.x == shownStage_.x && l.stage.y == shownStage_.y && l.stage.w == shownStage_.w &&
          l.stage.h == shownStage_.h && l.unit == shownUnit_)) {
        shownStage_ = l.stage;
        shownUnit_ = l.unit;
        lh_js_laid_out(l.stage.x, l.stage.y, l.stage.w, l.stage.h, l.unit);
    }
    return true;
}

double WebPage::drawRepeatedly(int times) {
    if (times <= 0) return 0;
    double start = emscripten_get_now();
    painter_.setSplitWhole(false);
    for (int i = 0; i < times; ++i) {
        DrawList over;
        if (overlay_) overlay_->draw(over);
        painter_.forget();
        paint(buildDrawList(stage_), std::move(over), layout());
        lh_js_wait_for_canvas();
    }
    painter_.setSplitWhole(true);
    return (emscripten_get_now() - start) / times;
}

void WebPage::settle() {
    if (finished_ || paused()) return;
    painter_.drawPending(layout());
}

void WebPage::redrawWhole() {
    if (finished_ || paused()) return;
    painter_.paintAgainWhole(layout());
}

void WebPage::pointer(PointerKind kind, Point p, bool mouse) {
    if (finished_) return;
    hovering_ = mouse;
    // Timers and frames that fell due while the page rested run before the input that woke it.
    catchUp(emscripten_get_now());
    wake();
    pointer_ = p;
    cursorDirty_ = true;
    WindowLayout l = layout();
    switch (kind) {
    case PointerKind::Down:
        if (owner_ != Owner::None) return;  // a second pointer while one is down
        if (overlay_ && overlay_->pointerDown(l.toOverlay(p))) {
            owner_ = Owner::Overlay;
            return;
        }
        // A press on the bars beside the stage is nobody's.
        if (!l.stage.contains(p)) return;
        owner_ = Owner::Stage;
        stage_.pointerDown(l.toStage(p));
        break;
    case PointerKind::Move:
        if (owner_ != Owner::Overlay) stage_.pointerMove(l.toStage(p));
        break;
    case PointerKind::Up: {
        Owner owner = owner_;
        owner_ = Owner::None;
        if (owner == Owner::Overlay) overlay_->pointerUp(l.toOverlay(p));
        else if (owner == Owner::Stage) stage_.pointerUp(l.toStage(p));
        break;
    }
    }
    if (events_.ended()) finish();
}

void WebPage::visibility(bool visible) {
    if (finished_) return;
    if (visible) {
        hidden_ = false;
        lastMs_ = -1;  // the time away is not played through
        catchUp(emscripten_get_now());
        stage_.noteInput();
        events_.activate();
        redraw_ = true;
        wake();
    } else {
        catchUp(emscripten_get_now());
        hidden_ = true;
        stopTimer();  // nothing runs in the background
        events_.deactivate();
    }
    if (events_.ended()) finish();
}

void WebPage::upright(bool on) {
    if (finished_ || on == upright_) return;
    if (on) {
        catchUp(emscripten_get_now());
        upright_ = true;
        stopTimer();
        return;
    }
    upright_ = false;
    lastMs_ = -1;
    catchUp(emscripten_get_now());
    stage_.noteInput();
    redraw_ = true;
    wake();
}

void WebPage::networkChanged() {
    if (finished_) return;
    catchUp(emscripten_get_now());
    if (overlay_) {
        overlay_->setOnline(lh_js_page_online() != 0);
        redraw_ = true;
    }
    events_.networkChanged();
    wake();
}

void WebPage::key(DeviceKey key) {
    if (finished_) return;
    catchUp(emscripten_get_now());
    wake();
    stage_.noteInput();
    if (key == DeviceKey::Back && overlay_ && overlay_->back()) return;
    bool taken = events_.key(key);
    // Unhandled, the back key leaves the game, as on the phone.
    if (key == DeviceKey::Back && !taken && !events_.ended()) {
        if (onClose_) onClose_();
        events_.exit();
    }
    if (events_.ended()) finish();
}

void WebPage::updateCursor() {
    if (!cursorDirty_) return;
    cursorDirty_ = false;
    WindowLayout l = layout();
    Point over = l.toOverlay(pointer_);
    bool hand = overlay_ && overlay_->covers(over) ? overlay_->buttonAt(over)
                                                   : l.stage.contains(pointer_) && stage_.buttonAt(l.toStage(pointer_));
    if (hand == handShown_) return;
    handShown_ = hand;
    lh_js_cursor(hand ? 1 : 0);
}

void WebPage::finish() {
    if (finished_) return;
    finished_ = true;
    stopTimer();
    lh_js_finish_page();
}

}  // namespace lh::web

// ---- the page's events, called from page_runtime.js
using lh::web::WebPage;

extern "C" {
// A point of the canvas, in its own pixels.
// `mouse` says it is a mouse's, which may hover (a touch's may not).
EMSCRIPTEN_KEEPALIVE void lh_web_pointer(int kind, double x, double y, int mouse) {
    if (WebPage* p = WebPage::current())
        p->pointer(static_cast<WebPage::PointerKind>(std::clamp(kind, 0, 2)), {x, y}, mouse != 0);
}
EMSCRIPTEN_KEEPALIVE void lh_web_visibility(int visible) {
    if (WebPage* p = WebPage::current()) p->visibility(visible != 0);
}
// 0 back, 1 menu, 2 search.
EMSCRIPTEN_KEEPALIVE void lh_web_key(int key) {
    if (WebPage* p = WebPage::current())
        p->key(key == 1 ? lh::DeviceKey::Menu : key == 2 ? lh::DeviceKey::Search : lh::DeviceKey::Back);
}
EMSCRIPTEN_KEEPALIVE void lh_web_upright(int upright) {
    if (WebPage* p = WebPage::current()) p->upright(upright != 0);
}
// The game's clock in milliseconds (tests see that it stands while the page waits).
EMSCRIPTEN_KEEPALIVE double lh_web_clock_ms() {
    WebPage* p = WebPage::current();
    return p ? static_cast<double>(p->clockMs()) : 0;
}
EMSCRIPTEN_KEEPALIVE void lh_web_network_changed() {
    if (WebPage* p = WebPage::current()) p->networkChanged();
}
// The canvas's size in its own pixels, and its tiles'.
EMSCRIPTEN_KEEPALIVE void lh_web_resized(int width, int height, int tileSize) {
    if (WebPage* p = WebPage::current()) p->resized(width, height, tileSize);
}
// The tiles a whole frame left for the next frame drawn now (tests, before reading the canvas).
EMSCRIPTEN_KEEPALIVE void lh_web_settle() {
    if (WebPage* p = WebPage::current()) p->settle();
}
// The last frame drawn again whole (tests compare it with the frame the changes made).
EMSCRIPTEN_KEEPALIVE void lh_web_redraw_whole() {
    if (WebPage* p = WebPage::current()) p->redrawWhole();
}
// The animation frames the page has run so far.
EMSCRIPTEN_KEEPALIVE double lh_web_loop_frames() {
    WebPage* p = WebPage::current();
    return p ? static_cast<double>(p->loopFrames()) : 0;
}
}
