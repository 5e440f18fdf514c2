// The game on a web page: the canvas, the page's events and the frame loop. The game builds
// its Stage and services, then hands them here:
//
//     lh::web::WebAppEvents events;
//     lh::web::WebPage page(stage, scheduler, events);
//     page.setOverlay(&simulatedAds);             // optional: adverts over the stage
//     page.onClose([&] { game.saveLevels(); });   // the player leaves with the back key
//     page.start();                               // returns; the page runs on from here
//
// What the page does (page_runtime.js holds the page's side of each):
//  * the canvas fills the window at the screen's pixel density, and the 800 by 480 stage is laid
//    out in it as the desktop's window lays it out (platform/window_layout.h): its aspect kept,
//    centred, clear of the overlay's strips (a banner's), the bars beside it left black; the
//    overlay is drawn over the whole canvas in its own units; a resize or a turn of the phone
//    lays it out and draws it again;
//  * Pointer Events are the pointer, one at a time, mapped through the same layout (a press on
//    the bars beside the stage is nobody's): a second finger is ignored until the first
//    lifts; a drag that leaves the canvas goes on (pointer capture) and ends where it is let go,
//    as the desktop's mouse does; the page neither scrolls, zooms nor selects text;
//  * the page hidden (visibilitychange, pagehide) deactivates the application, shown again
//    (visible, pageshow) activates it; the first frame tells it it has come to the front;
//  * held upright (taller than wide), the page covers the game with a word to turn the
//    phone, and the game waits: no frame, its clock stopped, the time upright not played;
//  * the history's back (a phone's back gesture or button, popstate) is the back key, and so
//    are Escape and Backspace; F1 is the menu key, F3 the search key. A back key no listener
//    takes leaves the game, as on a phone;
//  * online and offline events are network changes;
//  * the page asks for an animation frame only when something is due: the next timer, the next
//    frame in which something moves on its own (Stage::nextMotionFrame), or an event (pointer,
//    key, visibility, network, resize) that woke it; in between it asks for none and sets a
//    timeout for the next due time, or waits for an event when nothing is due. Each frame (and
//    each event, before it is handled) advances the scheduler by the real time that passed, a
//    rest in full, so the game's clock keeps real time. The stage is drawn only when its
//    activity() or the overlay changed, or the canvas was resized; its list is built again
//    only for the clips that changed (rebuildDrawList), the canvas keeps its last frame and
//    only the rectangles that changed are drawn again (canvas_painter.h); the cursor is looked
//    for again after a frame only under a mouse, which hovers; ambient
//    loops (flames, twinkles) are paced as in the desktop's window (Stage::AmbientPacing): every
//    other frame, a quarter after 15 s without input, still after 30 s and under a dialog;
//  * when the game ends (AppEvents::exit) the loop stops, every listener and the sound go, and
//    the page shows "Thanks for playing".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "canvas_painter.h"
#include "platform/overlay.h"
#include "platform/scheduler.h"
#include "platform/stage.h"
#include "platform/window_layout.h"
#include "web_services.h"

namespace lh::web {

class WebPage {
public:
    // Stage, scheduler and events must outlive the page (they live as long as the page does).
    WebPage(Stage& stage, Scheduler& scheduler, WebAppEvents& events);
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    void setOverlay(Overlay* overlay);
    // Runs when the player leaves with a back key nobody took, before the game ends.
    void onClose(std::function<void()> fn) { onClose_ = std::move(fn); }
    // Installs the page's listeners and starts the frame loop.
    void start();
    bool finished() const { return finished_; }
    // The game has ended (AppEvents::exit) while the page may be hidden: the loop stops now.
    void end() { finish(); }
    // Draws the stage as it is now, whole, `times` times over (the benchmark); the milliseconds one
    // drawing took on average, the browser's own drawing of the canvas included.
    double drawRepeatedly(int times);
    // The last frame drawn again, whole (its picture is the one the changes made).
    void redrawWhole();
    // The tiles a whole frame left for the next frame drawn now.
    void settle();
    std::uint64_t framesDrawn() const { return drawn_; }

    // ---- what the page reports (page_runtime.js, through the exported functions)
    enum class PointerKind { Down = 0, Move = 1, Up = 2 };
    void pointer(PointerKind kind, Point canvasPoint, bool mouse = false);  // in the canvas's pixels
    void visibility(bool visible);
    // The phone is held upright (the page says to turn it): the game waits, its clock
    // stopped and nothing drawn, until it is turned back.
    void upright(bool on);
    void key(DeviceKey key);
    void networkChanged();
    // The canvas's new size in its own pixels, and the size of its tiles (0: one tile).
    void resized(int width, int height, int tileSize = 0);
    // Where the stage and the overlay sit on the canvas now.
    WindowLayout layout() const;
    // One animation frame at the page's clock (milliseconds); false once the game has ended.
    bool frame(double nowMs);
    // The timeout set for the next due time has run out.
    void timerFired();
    // Animation frames the page has run (each one asked for because something was due).
    std::uint64_t loopFrames() const { return loopFrames_; }
    // The game's clock (milliseconds).
    std::int64_t clockMs() const { return scheduler_.now(); }

    // The page running now (the exported functions reach it through this).
    static WebPage* current() { return current_; }

private:
    enum class Owner { None, Stage, Overlay };
    void frameToOverlay();
    // Advances the scheduler to the page's clock (milliseconds).
    void catchUp(double nowMs);
    // Milliseconds from now until something is due; none when nothing is.
    std::optional<double> msUntilDue() const;
    void askFrame();
    // An event came: a frame as soon as the display gives one.
    void wake();
    // After a frame: the next one now, a timeout for the next due time, or rest until an event.
    void planNext();
    void stopTimer();
    void drawIfChanged();
    // Draws the frame (what changed of it); false when nothing did.
    bool paint(DrawList stage, DrawList overlay, const WindowLayout& l);
    void updateCursor();
    void finish();

    Stage& stage_;
    Scheduler& scheduler_;
    WebAppEvents& events_;
    Overlay* overlay_ = nullptr;
    CanvasPainter painter_;
    std::function<void()> onClose_;

    double lastMs_ = -1;         // the page's clock where the scheduler stands; -1 before the first look
    bool resting_ = false;       // no frame asked for until a timer or an event: its time is made up in full
    bool frameAsked_ = false;
    long timer_ = 0;             // the timeout for the next due time, if set
    std::uint64_t loopFrames_ = 0;
    std::uint64_t lastActivity_ = ~std::uint64_t{0};
    std::uint64_t lastOverlay_ = ~std::uint64_t{0};
    int width_ = 800, height_ = 480;  // the canvas, in its pixels
    Rect shownStage_;            // where the page was last told the stage is
    double shownUnit_ = 0;
    bool redraw_ = true;
    bool hidden_ = false;
    bool upright_ = false;
    // Hidden or upright: no frame, no timer, the clock stands.
    bool paused() const { return hidden_ || upright_; }
    bool finished_ = false;
    std::uint64_t drawn_ = 0;
    Owner owner_ = Owner::None;
    Point pointer_;
    bool handShown_ = false;
    bool cursorDirty_ = true;
    bool hovering_ = false;  // the last pointer was a mouse's

    static WebPage* current_;
};

}  // namespace lh::web
