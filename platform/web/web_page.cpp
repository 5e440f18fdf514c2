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
// clang-format on

EM_BOOL onAnimationFrame(double time, void*) {
    WebPage* page = WebPage::current();
    return page && page->frame(time) ? EM_TRUE : EM_FALSE;
}
}  // namespace

WebPage* WebPage::current_ = nullptr;

WebPage::WebPage(Stage& stage, Scheduler& scheduler, WebAppEvents& events)
    : stage_(stage), scheduler_(scheduler), events_(events) {}

void WebPage::start() {
    current_ = this;
    lh_js_start_page();
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
}

bool WebPage::frame(double nowMs) {
    if (finished_) return false;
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
    return true;
}

void WebPage::drawIfChanged() {
    bool overlayChanged = overlay_ && overlay_->version() != lastOverlay_;
    if (!redraw_ && !overlayChanged && stage_.activity() == lastActivity_) return;
    if (hidden_) return;
    lastActivity_ = stage_.activity();
    lastOverlay_ = overlay_ ? overlay_->version() : 0;
    DrawList list = buildDrawList(stage_);
    if (overlay_) overlay_->draw(list);
    if (!redraw_ && list == shown_) return;
    redraw_ = false;
    painter_.paint(list);
    shown_ = std::move(list);
    ++drawn_;
    cursorDirty_ = true;  // what is under the pointer may have changed
}

double WebPage::drawRepeatedly(int times) {
    if (times <= 0) return 0;
    double start = emscripten_get_now();
    for (int i = 0; i < times; ++i) {
        DrawList list = buildDrawList(stage_);
        if (overlay_) overlay_->draw(list);
        painter_.paint(list);
        lh_js_wait_for_canvas();
    }
    return (emscripten_get_now() - start) / times;
}

void WebPage::pointer(PointerKind kind, Point p) {
    if (finished_) return;
    pointer_ = p;
    cursorDirty_ = true;
    switch (kind) {
    case PointerKind::Down:
        if (owner_ != Owner::None) return;  // a second pointer while one is down
        if (overlay_ && overlay_->pointerDown(p)) {
            owner_ = Owner::Overlay;
            return;
        }
        owner_ = Owner::Stage;
        stage_.pointerDown(p);
        break;
    case PointerKind::Move:
        if (owner_ != Owner::Overlay) stage_.pointerMove(p);
        break;
    case PointerKind::Up: {
        Owner owner = owner_;
        owner_ = Owner::None;
        if (owner == Owner::Overlay) overlay_->pointerUp(p);
        else if (owner == Owner::Stage) stage_.pointerUp(p);
        break;
    }
    }
    if (events_.ended()) finish();
}

void WebPage::visibility(bool visible) {
    if (finished_) return;
    hidden_ = !visible;
    if (visible) {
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
    bool hand = overlay_ && overlay_->covers(pointer_) ? overlay_->buttonAt(pointer_) : stage_.buttonAt(pointer_);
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
EMSCRIPTEN_KEEPALIVE void lh_web_resized() {
    if (WebPage* p = WebPage::current()) p->resized();
}
}
