// The desktop window and its loop. The game builds its Stage and services, then hands them here:
//
//     lh::SdlAppEvents events;
//     lh::SdlApp app(stage, scheduler, events);           // opens the window "Lanternhall"
//     app.setOverlay(&simulatedAds);                       // optional: adverts over the stage
//     app.watchNetwork(&systemNetwork);                    // optional: network change notifications
//     app.onCloseRequest([&] { game.save(); });            // the window is closing
//     return app.run();
//
// What the loop does:
//  * the 800 by 480 stage keeps its shape: scaled to fit the window, less the strip a banner
//    of the overlay keeps free, and centred, with empty bars beside it (see WindowLayout);
//  * mouse and touch are the pointer (Stage::pointerDown / pointerMove / pointerUp, in stage
//    coordinates, through the same layout); the pointing hand shows over clips with the button
//    look. A press on the bars beside the stage goes nowhere;
//  * Escape, Backspace and the Android back key are the back key, F1 and the menu key the menu
//    key, F3 and the search key the search key (SdlAppEvents::key). A back key that no listener
//    suppressed does what it does on a phone: the application closes;
//  * the first round tells the application it has come to the front (SdlAppEvents::launched);
//  * focus lost or minimised deactivates the application, focus back or restored activates it
//    (the application's listeners, then the stage's); so do the mobile background/foreground events.
//    A press still held when the focus goes ends there, as a release outside the window does;
//  * the scheduler advances by the real time that passed; the frame is drawn only when the
//    stage's activity() changed (any change in the clip tree) or the overlay changed, and
//    presented only when the draw list differs from the last one shown. In between, the loop
//    sleeps in SDL_WaitEventTimeout until the next timer or the next frame in which something
//    moves on its own (Stage::nextMotionFrame), at most a second; the frames slept through run
//    on waking, so the game's clock is the same as if it had woken for each;
//  * ambient loops (flames, twinkles) are paced (SdlAppOptions::paceAmbientMotion);
//  * closing the window, SIGTERM, SIGINT and SIGHUP (the terminal closed) call the close-request
//    callback (the game saves), and the loop ends. The loop also ends when the game calls
//    AppEvents::exit().
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/overlay.h"
#include "platform/draw_list.h"
#include "platform/scheduler.h"
#include "platform/services/network.h"
#include "platform/stage.h"
#include "platform/window_layout.h"
#include "image.h"
#include "presenter.h"
#include "sdl_app_events.h"

namespace lh {

struct SdlAppOptions {
    std::string title = "Lanternhall";
    // The window's icon (the desktop shows it in its task list); none when empty.
    render::Image icon;
    int width = 800;  // window size at the start (the stage scales to whatever it becomes)
    int height = 480;
    bool fullscreen = false;
    std::int64_t networkPollMs = 2000;  // how often the interfaces are compared for a change
    // How frames are drawn and shown (see presenter.h). Supersample Auto: on where a graphics
    // card draws, for windows up to 1920 by 1200 pixels. Only what changed is drawn again
    // (render::RetainedFrame) unless drawOnlyChanges is off. Where GL rasterises on the
    // processor (Mesa's llvmpipe, as under Xvfb, or no graphics device at all: see
    // hasGraphicsDevice), SDL's software renderer draws the window unless
    // softwareWhereGlIsSoftware is off, and a frame sends only the rectangles that changed to
    // the display; a driver chosen with SDL_RENDER_DRIVER is kept.
    PresenterOptions drawing;
    // Ambient loops (flames, twinkles) change every other frame at their own speed, and
    // slow to a stop without input (Stage::AmbientPacing); off, they play every frame.
    bool paceAmbientMotion = true;
};

class SdlApp {
public:
    using FrameBuilder = std::function<DrawList()>;

    // Opens the window; throws std::runtime_error saying why when SDL cannot.
    // Stage, scheduler and events must outlive the app.
    SdlApp(Stage& stage, Scheduler& scheduler, SdlAppEvents& events, SdlAppOptions options = {});
    // Opens the window before there is a stage to show (the game's art may still be read):
    // setStage must come before the first round. Events that arrive meanwhile wait for it.
    SdlApp(Scheduler& scheduler, SdlAppEvents& events, SdlAppOptions options = {});
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // The stage shown from the next round on; its clock starts now.
    void setStage(Stage& stage);
    // How each frame's draw list is made; the default walks the stage (buildDrawList(stage)).
    void setFrameBuilder(FrameBuilder build) { build_ = std::move(build); }
    // Drawn over the stage and given pointer input and the back key first; may be null.
    void setOverlay(Overlay* overlay);
    // Compares the network's active interfaces now and then and reports a change to the events.
    void watchNetwork(const NetworkInfo* network);
    // Runs when the window is asked to close, before the loop ends.
    void onCloseRequest(std::function<void()> fn) { onClose_ = std::move(fn); }
    // Runs at the end of every round of the loop (events handled, clock advanced, frame drawn).
    void onRound(std::function<void()> fn) { onRound_ = std::move(fn); }

    // Runs until the window closes or the game ends the application. Returns the exit status.
    int run();
    // One round of the loop: waits at most maxWaitMs for an event, handles every waiting event,
    // advances the scheduler and draws when needed. False once the loop has ended.
    bool step(int maxWaitMs);
    bool finished() const { return finished_; }

    // Where the stage and the overlay sit in the window now.
    WindowLayout layout() const;
    // Window pixels to stage coordinates.
    Point toStage(int windowX, int windowY) const;
    SDL_Window* window() const { return window_; }
    // Frames actually presented so far.
    std::uint64_t framesPresented() const { return presented_; }
    // Milliseconds until the scheduler wants to run next, by the real clock.
    int msUntilDue() const;
    // How the frames are drawn and shown, chosen when the window opened.
    const Presenter& presenter() const { return *presenter_; }
    // Whether the last frame was drawn at twice the window's size.
    bool supersampled() const { return presenter_->supersampled(); }
    // The kept frame: what the last frame drew again (none before the first frame).
    const render::RetainedFrame* retainedFrame() const { return presenter_->retainedFrame(); }
    // Whether the processor does the drawing (then Auto draws at the window's size).
    bool drawsWithProcessor() const { return presenter_->drawsWithProcessor(); }
    // Whether SDL's software renderer draws on the window's pixels (only changes are sent).
    bool drawsOnWindowPixels() const { return presenter_->drawsOnWindowPixels(); }
    SDL_Renderer* sdlRenderer() const { return presenter_->sdlRenderer(); }

private:
    void handle(const SDL_Event& e);
    void handleWindow(const SDL_WindowEvent& w);
    void handleKey(SDL_Keycode key);
    // The pointer at a point of the window, in window pixels.
    void pressAt(Point window);
    void moveTo(Point window);
    void releaseAt(Point window);
    Point fingerAt(const SDL_TouchFingerEvent& f) const;
    // Tells the overlay the window's size in its units.
    void frameToOverlay();
    // Ends a press whose release will not come to this window, as a release outside it does.
    void releaseOutside();
    void advanceClock();
    void drawIfChanged();
    void updateCursor();
    void pollNetwork();
    void requestClose();
    void catchHangUp();
    std::set<std::string> activeInterfaces() const;

    enum class Owner { None, Stage, Overlay };

    Stage* stage_ = nullptr;
    Scheduler& scheduler_;
    SdlAppEvents& events_;
    SdlAppOptions options_;
    FrameBuilder build_;
    Overlay* overlay_ = nullptr;
    const NetworkInfo* network_ = nullptr;
    std::set<std::string> lastActive_;
    std::uint64_t lastNetworkPoll_ = 0;
    std::function<void()> onClose_;
    std::function<void()> onRound_;
    bool hangUpCaught_ = false;  // the hang-up handler is ours until the window goes

    SDL_Window* window_ = nullptr;
    std::unique_ptr<Presenter> presenter_;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    bool cursorDirty_ = true;

    std::uint64_t lastTicks_ = 0;
    int sleptFor_ = 0;  // the longest wait of this round, in ms
    std::uint64_t lastActivity_ = ~std::uint64_t{0};
    std::uint64_t lastOverlay_ = ~std::uint64_t{0};
    DrawList shown_;
    DrawList shownOverlay_;
    Rect shownStage_;
    bool redraw_ = true;
    bool minimised_ = false;
    bool finished_ = false;
    bool closing_ = false;
    std::uint64_t presented_ = 0;

    Owner owner_ = Owner::None;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    Point pointer_;  // window pixels
};

}  // namespace lh
