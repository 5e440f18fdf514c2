#include "web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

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
// clang-format on

EM_BOOL onAnimationFrame(double time, void*) {
    WebPage* page = WebPage::current();
    return page && page->frame(time) ? EM_TRUE : EM_FALSE;
}
}  // namespace

WebPage* WebPage::current_ = nullptr;

WebPage::WebPage(Stage& stage, Scheduler& scheduler, WebAppEvents& events)
    : stage_(stage), scheduler_(scheduler), events_(events) {}

void WebPage::setOverlay(Overlay* overlay) {
    overlay_ = overlay;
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

void WebPage::resized(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    redraw_ = true;  // a canvas given a new size loses its pixels
    cursorDirty_ = true;
    frameToOverlay();
}

void WebPage::start() {
    current_ = this;
    // Flames and twinkles change every other frame and come to rest without input, as in
    // the desktop's window; the game's own clock is not paced.
    stage_.setAmbientPacing(Stage::AmbientPacing{});
    stage_.noteInput();
    lh_js_start_page();
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
}

bool WebPage::frame(double nowMs) {
    if (finished_) return false;
    double began = emscripten_get_now();
    std::uint64_t drawnBefore = drawn_;
    events_.launched();
    double passed = lastMs_ < 0 ? 0 : std::clamp(nowMs - lastMs_, 0.0, kMaxStepMs);
    lastMs_ = nowMs;
    if (passed >= 1) scheduler_.advance(static_cast<std::int64_t>(passed));
    else lastMs_ -= passed;  // less than a millisecond waits for the next frame
    if (events_.ended()) {
        finish();
        return false;
    }
    drawIfChanged();
    updateCursor();
    if (drawn_ != drawnBefore) {
        double share = static_cast<double>(painter_.redrawnArea()) / (static_cast<double>(width_) * height_);
        lh_js_frame_drawn(emscripten_get_now() - began, painter_.redrewWhole() ? 1 : 0, share);
    }
    return true;
}

void WebPage::drawIfChanged() {
    bool overlayChanged = overlay_ && overlay_->version() != lastOverlay_;
    if (!redraw_ && !overlayChanged && stage_.activity() == lastActivity_) return;
    if (hidden_) return;
    lastActivity_ = stage_.activity();
    lastOverlay_ = overlay_ ? overlay_->version() : 0;
    // A banner that comes or goes moves the stage: the layout is taken afresh every time.
    WindowLayout l = layout();
    DrawList list = buildDrawList(stage_);
    DrawList over;
    if (overlay_) overlay_->draw(over);
    if (!redraw_ && list == shown_ && over == shownOverlay_ && l.stage.x == shownStage_.x &&
        l.stage.y == shownStage_.y && l.stage.w == shownStage_.w && l.stage.h == shownStage_.h)
        return;
    if (redraw_) painter_.forget();
    redraw_ = false;
    shown_ = std::move(list);
    shownOverlay_ = std::move(over);
    shownStage_ = l.stage;
    paint(l);
    ++drawn_;
    cursorDirty_ = true;  // what is under the pointer may have changed
}

void WebPage::paint(const WindowLayout& l) {
    painter_.paint(shown_, shownOverlay_, l, width_, height_);
    lh_js_laid_out(l.stage.x, l.stage.y, l.stage.w, l.stage.h, l.unit);
}

double WebPage::drawRepeatedly(int times) {
    if (times <= 0) return 0;
    double start = emscripten_get_now();
    for (int i = 0; i < times; ++i) {
        WindowLayout l = layout();
        shown_ = buildDrawList(stage_);
        shownOverlay_.items.clear();
        if (overlay_) overlay_->draw(shownOverlay_);
        shownStage_ = l.stage;
        painter_.forget();
        paint(l);
        lh_js_wait_for_canvas();
    }
    return (emscripten_get_now() - start) / times;
}

void WebPage::redrawWhole() {
    if (finished_ || hidden_) return;
    painter_.forget();
    paint(layout());
}

void WebPage::pointer(PointerKind kind, Point p) {
    if (finished_) return;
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
    hidden_ = !visible;
    if (visible) {
        stage_.noteInput();
        events_.activate();
        redraw_ = true;
        lastMs_ = -1;  // the time away is not played through
    } else {
        events_.deactivate();
    }
    if (events_.ended()) finish();
}

void WebPage::key(DeviceKey key) {
    if (finished_) return;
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
    lh_js_finish_page();
}

}  // namespace lh::web

// ---- the page's events, called from page_runtime.js
using lh::web::WebPage;

extern "C" {
// A point of the canvas, in its own pixels.
EMSCRIPTEN_KEEPALIVE void lh_web_pointer(int kind, double x, double y) {
    if (WebPage* p = WebPage::current()) p->pointer(static_cast<WebPage::PointerKind>(std::clamp(kind, 0, 2)), {x, y});
}
EMSCRIPTEN_KEEPALIVE void lh_web_visibility(int visible) {
    if (WebPage* p = WebPage::current()) p->visibility(visible != 0);
}
// 0 back, 1 menu, 2 search.
EMSCRIPTEN_KEEPALIVE void lh_web_key(int key) {
    if (WebPage* p = WebPage::current())
        p->key(key == 1 ? lh::DeviceKey::Menu : key == 2 ? lh::DeviceKey::Search : lh::DeviceKey::Back);
}
EMSCRIPTEN_KEEPALIVE void lh_web_network_changed() {
    if (WebPage* p = WebPage::current()) p->networkChanged();
}
// The canvas's size in its own pixels.
EMSCRIPTEN_KEEPALIVE void lh_web_resized(int width, int height) {
    if (WebPage* p = WebPage::current()) p->resized(width, height);
}
// The last frame drawn again whole (tests compare it with the frame the changes made).
EMSCRIPTEN_KEEPALIVE void lh_web_redraw_whole() {
    if (WebPage* p = WebPage::current()) p->redrawWhole();
}
}
