// How fast the desktop game draws, starts and idles.
//
//   Frame/...         one displayed frame: the visible tree walked into a draw list and drawn,
//                     on the software renderer (a surface, as for --screenshot) and in a window
//                     with SDL's default driver, at 800x480 and 1920x1080, drawn directly and at
//                     twice the size then halved (the window's way on graphics drivers). Three
//                     screens: a busy room made for this measure (500 shapes with alpha, 50 text
//                     lines, glows, a clipped panel), level 1's first room view, and the unlock
//                     dialog over the level-select screen.
//   Play/...          frames of the real game as it plays (title, room view, a close-up
//                     opening, an item flying to the inventory, an item dragged): the game's
//                     clock stepped one frame, the draw list built and drawn into the kept
//                     frame (only what changed), copied to the window and presented; at
//                     800x480 and 1920x1080, in a window (SDL's default driver) and on the
//                     software renderer.
//   Walkthrough/...   each level's walkthrough played headless: game time over wall time.
//   WalkthroughInWindow/...   each level's walkthrough played in the game's window, every frame
//                     drawn and presented: the largest frame and the frames over 16 ms.
//   Meshes/...        the renderer's own work in the walkthrough's frames that changed most (a
//                     room or a screen coming in): each list's items measured and turned into
//                     triangles, none filled; items seen before, or all new.
//   StartupToFirstFrame   the lanternhall program started until its first frame is on screen
//                         (its --state-file is written right after that frame), beside the
//                         floor program with its default renderer and with the software one.
//   IdleProcessorUse/...  the program's processor time over ten seconds of wall time on each
//                         screen, and after 30 s without input, as a share of one core.
//   ResidentMemory    the program's resident memory in a 1920x1080 window, beside the floor's.
//
// Windows need an X display: without DISPLAY the benchmark starts its own Xvfb when it is
// installed, and leaves the window figures out when neither is there.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <memory>
#include <sstream>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "app/runner/script.h"
#include "platform/clip.h"
#include "platform/draw_changes.h"
#include "platform/draw_list.h"
#include "platform/window_layout.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/retained_frame.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_app_events.h"
#include "platform/sdl/software_picture.h"
#include "tests/render/art_geometry.h"
#include "tests/render/process.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using lh::test::Process;

const fs::path kProgram = LH_PROGRAM;
std::string gDisplay;  // empty: no display to open windows on
std::unique_ptr<Process> gXvfb;
fs::path gScratch;

std::string slurp(const fs::path& file) {
    std::ifstream f(file, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// ---- the screens

lh::Shape shape(lh::ShapeKind kind, std::vector<lh::Point> pts, lh::Color fill, double alpha, double radius = 0) {
    lh::Shape s;
    s.kind = kind;
    s.points = std::move(pts);
    s.radius = radius;
    s.style.fill = fill;
    s.style.stroke = lh::Color{30, 20, 10, 255};
    s.style.strokeWidth = 1.5;
    s.style.alpha = alpha;
    s.frames = {1, 1};
    return s;
}

// A room as full as a level's: 60 pieces of furniture of 8 shapes each, 50 lines of text,
// five glowing hotspots and an inventory panel clipped to its window.
lh::Library busyRoomLibrary(int pieces = 60, bool withClock = false) {
    lh::Library lib;
    lh::Symbol piece;
    piece.name = "Piece";
    for (int i = 0; i < 8; ++i) {
        lh::Color c{static_cast<std::uint8_t>(60 + 20 * i), static_cast<std::uint8_t>(120 - 10 * i), 90, 255};
        double o = i * 4;
        switch (i % 4) {
        case 0: piece.shapes.push_back(shape(lh::ShapeKind::Rect, {{o, o}, {50, 30}}, c, 0.8)); break;
        case 1: piece.shapes.push_back(shape(lh::ShapeKind::RoundRect, {{o, o}, {40, 40}}, c, 0.7, 8)); break;
        case 2: piece.shapes.push_back(shape(lh::ShapeKind::Ellipse, {{25 + o, 20}, {22, 14}}, c, 0.6)); break;
        default: {
            std::vector<lh::Point> star;
            for (int k = 0; k < 10; ++k) {
                double r = k % 2 ? 8 : 20, a = k * M_PI / 5;
                star.push_back({30 + r * std::cos(a), 30 + o + r * std::sin(a)});
            }
            piece.shapes.push_back(shape(lh::ShapeKind::Polygon, star, c, 0.9));
        }
        }
    }
    lib.add(piece);

    lh::Symbol icon;
    icon.name = "Icon";
    icon.shapes.push_back(shape(lh::ShapeKind::RoundRect, {{0, 0}, {60, 60}}, lh::Color{200, 170, 90, 255}, 1, 10));
    lib.add(icon);
    lh::Symbol panel;
    panel.name = "Panel";
    panel.mask = lh::Rect{0, 0, 90, 380};
    panel.shapes.push_back(shape(lh::ShapeKind::Rect, {{0, 0}, {90, 600}}, lh::Color{50, 35, 25, 255}, 1));
    for (int i = 0; i < 8; ++i) {
        lh::Placement p;
        p.name = "md" + std::to_string(i + 1);
        p.symbol = "Icon";
        p.frames = {1, 1};
        p.keys = {lh::Keyframe{1, 15, 10.0 + 75 * i}};
        p.depth = i;
        panel.placements.push_back(p);
    }
    lib.add(panel);

    lh::Symbol room;
    room.name = "Room";
    room.shapes.push_back(shape(lh::ShapeKind::Rect, {{0, 0}, {800, 480}}, lh::Color{40, 30, 60, 255}, 1));
    for (int i = 0; i < 50; ++i) {
        lh::TextElement t;
        t.text = "Note " + std::to_string(i + 1) + ": the lantern hangs by the door";
        t.x = 10 + (i % 2) * 350;
        t.y = 5 + (i / 2) * 19;
        t.width = 340;
        t.size = 13 + i % 4;
        t.color = lh::Color{240, 220, 180, 255};
        t.frames = {1, 1};
        room.texts.push_back(t);
    }
    for (int i = 0; i < pieces; ++i) {
        lh::Placement p;
        p.name = "m" + std::to_string(i + 1);
        p.symbol = "Piece";
        p.frames = {1, 1};
        lh::Keyframe k;
        // Past 60 pieces the grid repeats a little offset, over the pieces before.
        k.x = 20 + (i % 10) * 66 + (i / 60) * 7;
        k.y = 40 + ((i / 10) % 6) * 70 + (i / 60) * 5;
        k.rotation = (i % 7) * 9;
        k.scaleX = k.scaleY = 0.9 + (i % 3) * 0.1;
        k.alpha = i % 5 == 0 ? 0.7 : 1;
        p.keys = {k};
        p.depth = i;
        room.placements.push_back(p);
    }
    lh::Placement inv;
    inv.name = "inventory";
    inv.symbol = "Panel";
    inv.frames = {1, 1};
    inv.keys = {lh::Keyframe{1, 700, 50}};
    inv.depth = 100;
    room.placements.push_back(inv);
    if (withClock) {
        lh::Symbol counter;
        counter.name = "Counter";
        lh::TextElement t;
        t.text = "0:00";
        t.size = 18;
        t.width = 80;
        t.color = lh::Color{250, 240, 200, 255};
        t.frames = {1, 1};
        counter.texts.push_back(t);
        lib.add(counter);
        lh::Placement c;
        c.name = "clock";
        c.symbol = "Counter";
        c.frames = {1, 1};
        c.keys = {lh::Keyframe{1, 700, 440}};
        c.depth = 101;
        room.placements.push_back(c);
    }
    lib.add(room);
    return lib;
}

struct BusyRoom {
    lh::Library library = busyRoomLibrary();
    lh::ClipPtr root = lh::Clip::create(library, *library.find("Room"));
    BusyRoom() {
        lh::Glow g;
        g.color = lh::Color{255, 200, 80, 255};
        g.alpha = 1;
        g.blurX = g.blurY = 12;
        g.strength = 2;
        g.quality = 2;
        for (int i : {3, 14, 25, 36, 47}) root->child("m" + std::to_string(i))->setGlow(g);
    }
    lh::DrawList frame() const { return lh::buildDrawList(*root); }
};

// The real game, played headless by a script up to the screen to draw. A script the art no
// longer fits is reported, and that screen's figures are left out.
struct ScriptedScreen {
    std::unique_ptr<lh::HeadlessGame> game;
    std::string error;
    ScriptedScreen(const std::string& name, const std::string& script) {
        try {
            fs::create_directories(gScratch / name);
            game = std::make_unique<lh::HeadlessGame>(gScratch / name);
            std::ostringstream out;
            lh::runner::Runner runner(*game, out);
            runner.run(lh::runner::parseScript(script));
        } catch (const std::exception& e) {
            error = name + ": " + e.what();
        }
    }
    lh::DrawList frame() const { return lh::buildDrawList(game->game.stage()); }
};

struct UnlockDialog : ScriptedScreen {
    UnlockDialog()
        : ScriptedScreen("unlock_dialog", "wait 4000\ntap-clip play_btn\ntap-clip next_btns\nwait 2000\n"
                                          "tap-clip L2\nwait 300\nexpect-clip level_ad y 0\n") {}
};

// Level 1's first room view, as a new game shows it.
struct Level1Room : ScriptedScreen {
    Level1Room()
        : ScriptedScreen("level1_room", "wait 4000\ntap-clip play_btn\ntap-clip next_btns\ntap-clip L1\nwait 3000\n"
                                        "tap-clip StartGameMc/MainGameMc1/Play_level\nwait 1500\n"
                                        "expect-clip StartGameMc/MainGameMc1 label \"a1\"\n") {}
};

// The floor of a frame: the window cleared and presented, nothing drawn.
struct EmptyFrame {
    lh::DrawList frame() const { return {}; }
};

// Why a screen cannot be drawn, or empty.
std::string unavailable(const BusyRoom&) { return ""; }
std::string unavailable(const EmptyFrame&) { return ""; }
std::string unavailable(const ScriptedScreen& s) { return s.error; }

template <class Screen>
const Screen& screen() {
    static Screen s;
    return s;
}

// ---- frames

// Times each pass of the loop and sets the p50, p99 and largest of them (ms) as counters.
class FrameTimes {
public:
    void start() { at_ = std::chrono::steady_clock::now(); }
    void stop() { ms_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - at_).count()); }
    void report(benchmark::State& state, const std::string& prefix = "") {
        if (ms_.empty()) return;
        std::sort(ms_.begin(), ms_.end());
        auto at = [&](double q) { return ms_[std::min(ms_.size() - 1, static_cast<size_t>(q * ms_.size()))]; };
        state.counters[prefix + "p50_ms"] = at(0.5);
        state.counters[prefix + "p99_ms"] = at(0.99);
        state.counters[prefix + "max_ms"] = ms_.back();
    }

private:
    std::chrono::steady_clock::time_point at_;
    std::vector<double> ms_;
};

template <class Screen>
void FrameSoftware(benchmark::State& state) {
    const Screen& s = screen<Screen>();
    if (std::string why = unavailable(s); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    lh::render::SoftwareCanvas canvas(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    FrameTimes times;
    for (auto _ : state) {
        times.start();
        canvas.draw(s.frame());
        times.stop();
    }
    times.report(state);
    state.counters["items"] = static_cast<double>(s.frame().size());
}

// range(2): 1 draws at twice the window's size and halves the picture, as the game's window
// does on every driver but the software one.
template <class Screen>
void FrameWindow(benchmark::State& state) {
    if (gDisplay.empty()) {
        state.SkipWithError("no X display (set DISPLAY or install Xvfb)");
        return;
    }
    const Screen& s = screen<Screen>();
    if (std::string why = unavailable(s); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    bool twice = state.range(2) == 1;
    SDL_Window* window = SDL_CreateWindow("Lanternhall bench", 0, 0, w, h, SDL_WINDOW_SHOWN);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* target = sdl && twice ? SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, 2 * w, 2 * h)
                                       : nullptr;
    if (!sdl || (twice && !target)) {
        state.SkipWithError(SDL_GetError());
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        return;
    }
    if (target) SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdl, &info);
    state.SetLabel(std::string(info.name) + (twice ? ", at twice the size" : ""));
    {
        lh::render::Renderer renderer(sdl);
        FrameTimes times;
        for (auto _ : state) {
            times.start();
            if (target) SDL_SetRenderTarget(sdl, target);
            if (std::is_same_v<Screen, EmptyFrame>) {
                SDL_SetRenderDrawColor(sdl, 20, 20, 30, 255);
                SDL_RenderClear(sdl);
            } else {
                renderer.draw(s.frame());
            }
            if (target) {
                SDL_SetRenderTarget(sdl, nullptr);
                SDL_RenderCopy(sdl, target, nullptr, nullptr);
            }
            SDL_RenderPresent(sdl);
            SDL_PumpEvents();
            times.stop();
        }
        times.report(state);
    }
    if (target) SDL_DestroyTexture(target);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h"})->Args({800, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
}

void windowSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "twice"})->Unit(benchmark::kMillisecond);
    for (int twice : {0, 1}) b->Args({800, 480, twice})->Args({1920, 1080, twice});
}

BENCHMARK(FrameWindow<EmptyFrame>)->Name("Frame/floor_clear_present/window")->Apply(windowSizes);

// The floor of sending pixels, as the game's software window sends its changes: a bare window's
// own pixels, a square of range(2) pixels across (0: the whole window) filled with the next
// shade and sent to the display with nothing else done.
void FloorSend(benchmark::State& state) {
    if (gDisplay.empty()) {
        state.SkipWithError("no X display (set DISPLAY or install Xvfb)");
        return;
    }
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1)), side = static_cast<int>(state.range(2));
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("Lanternhall bench", 0, 0, w, h, SDL_WINDOW_SHOWN);
    SDL_Surface* pixels = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!pixels) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        return;
    }
    state.SetLabel(side ? std::to_string(side) + "x" + std::to_string(side) + " sent" : "the whole window sent");
    SDL_Rect square = side ? SDL_Rect{w / 3, h / 3, side, side} : SDL_Rect{0, 0, w, h};
    FrameTimes times;
    Uint8 shade = 0;
    for (auto _ : state) {
        times.start();
        shade = static_cast<Uint8>(shade + 8);
        SDL_FillRect(pixels, &square, SDL_MapRGB(pixels->format, shade, 40, 60));
        SDL_UpdateWindowSurfaceRects(window, &square, 1);
        SDL_PumpEvents();
        times.stop();
    }
    times.report(state);
    SDL_DestroyWindow(window);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}
BENCHMARK(FloorSend)
    ->Name("Frame/floor_send/window")
    ->ArgNames({"w", "h", "side"})
    ->ArgsProduct({{800}, {480}, {64, 0}})
    ->ArgsProduct({{1920}, {1080}, {64, 0}})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

// The game's software window: the frame kept on a canvas of 32-bit pixels beside the window,
// its shapes filled straight into them, and only the changed rectangles copied into the
// window's own pixels and sent to the display.
class WindowCanvas {
public:
    // Made while SDL_HINT_FRAMEBUFFER_ACCELERATION is "0", so the window's pixels are its own
    // and not a texture of a renderer's.
    WindowCanvas(SDL_Window* window, int w, int h) : window_(window) {
        if (!SDL_GetWindowSurface(window)) return;
        canvas_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = canvas_ ? SDL_CreateSoftwareRenderer(canvas_) : nullptr;
        if (!sdl_) return;
        SDL_SetSurfaceBlendMode(canvas_, SDL_BLENDMODE_NONE);
        renderer_ = std::make_unique<lh::render::Renderer>(sdl_);
        renderer_->drawOnto(canvas_);
        kept_ = std::make_unique<lh::render::RetainedFrame>(sdl_, canvas_);
    }
    ~WindowCanvas() {
        kept_.reset();
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (canvas_) SDL_FreeSurface(canvas_);
    }
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;
    bool ok() const { return kept_ != nullptr; }
    lh::render::Renderer& renderer() { return *renderer_; }
    lh::render::RetainedFrame& kept() { return *kept_; }
    // Copies what the last draw changed into the window's pixels and sends it.
    void send() {
        std::vector<SDL_Rect> rects = kept_->redrawn();
        if (kept_->redrewWhole()) rects = {SDL_Rect{0, 0, canvas_->w, canvas_->h}};
        SDL_Surface* pixels = SDL_GetWindowSurface(window_);
        for (const SDL_Rect& r : rects) {
            SDL_Rect to = r;
            if (pixels) SDL_BlitSurface(canvas_, &r, pixels, &to);
        }
        if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }

private:
    SDL_Window* window_;
    SDL_Surface* canvas_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<lh::render::Renderer> renderer_;
    std::unique_ptr<lh::render::RetainedFrame> kept_;
};

// range(0): pieces of furniture in the busy room (8 shapes each); range(1): 0 draws every frame
// whole, 1 keeps the last frame and draws only what changed, 2 does that as the game's software
// window does (WindowCanvas). In each frame one piece flies across the room, as an item does on
// its way to the inventory, and every other frame the room's time counter changes. The window
// is 800x480.
void FrameMotion(benchmark::State& state) {
    if (gDisplay.empty()) {
        state.SkipWithError("no X display (set DISPLAY or install Xvfb)");
        return;
    }
    int pieces = static_cast<int>(state.range(0));
    bool kept = state.range(1) >= 1, onCanvas = state.range(1) == 2;
    lh::Library lib = busyRoomLibrary(pieces, true);
    lh::ClipPtr room = lh::Clip::create(lib, *lib.find("Room"));
    lh::ClipPtr clock = room->child("clock");
    lh::ClipPtr flying = room->child("m1");
    int w = 800, h = 480;
    if (onCanvas) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("Lanternhall bench", 0, 0, w, h, SDL_WINDOW_SHOWN);
    SDL_Renderer* sdl = window && !onCanvas ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    std::unique_ptr<WindowCanvas> canvas = window && onCanvas ? std::make_unique<WindowCanvas>(window, w, h) : nullptr;
    if (onCanvas) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (!sdl && !(canvas && canvas->ok())) {
        state.SkipWithError(SDL_GetError());
        canvas.reset();
        if (window) SDL_DestroyWindow(window);
        return;
    }
    SDL_RendererInfo info{};
    if (sdl) SDL_GetRendererInfo(sdl, &info);
    state.SetLabel(onCanvas ? std::string("the game's software window, only what changed")
                            : std::string(info.name) + (kept ? ", only what changed" : ", whole frames"));
    {
        std::unique_ptr<lh::render::Renderer> ownRenderer = sdl ? std::make_unique<lh::render::Renderer>(sdl) : nullptr;
        std::unique_ptr<lh::render::RetainedFrame> ownFrame = sdl ? std::make_unique<lh::render::RetainedFrame>(sdl) : nullptr;
        lh::render::Renderer& renderer = canvas ? canvas->renderer() : *ownRenderer;
        lh::render::RetainedFrame& frame = canvas ? canvas->kept() : *ownFrame;
        frame.setAlwaysWhole(!kept);
        lh::render::Placement at{0, 0, 1, 1, SDL_Rect{0, 0, w, h}};
        FrameTimes times;
        long n = 0, redrawn = 0;
        for (auto _ : state) {
            times.start();
            ++n;
            flying->setPosition(20 + (n * 7) % 700, 40 + (n * 3) % 380);
            if (n % 2 == 0) clock->setText(std::to_string(n / 60) + ":" + std::to_string(10 + n % 50));
            frame.draw(renderer, w, h, lh::buildDrawList(*room), at, {}, {});
            if (canvas) {
                canvas->send();
            } else {
                SDL_RenderCopy(sdl, frame.texture(), nullptr, nullptr);
                SDL_RenderPresent(sdl);
            }
            SDL_PumpEvents();
            times.stop();
            redrawn += frame.redrawnArea();
        }
        times.report(state);
        state.counters["shapes"] = 8.0 * pieces;
        state.counters["redrawn_share"] = n ? static_cast<double>(redrawn) / n / (w * h) : 0;
    }
    canvas.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
}
BENCHMARK(FrameMotion)->Name("Frame/busy_room_item_flying/window")->ArgNames({"pieces", "kept"})
    ->ArgsProduct({{31, 62, 125, 250}, {0, 1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(FrameSoftware<BusyRoom>)->Name("Frame/busy_room/software")->Apply(sizes);
BENCHMARK(FrameWindow<BusyRoom>)->Name("Frame/busy_room/window")->Apply(windowSizes);
BENCHMARK(FrameSoftware<Level1Room>)->Name("Frame/level1_room/software")->Apply(sizes);
BENCHMARK(FrameWindow<Level1Room>)->Name("Frame/level1_room/window")->Apply(windowSizes);
BENCHMARK(FrameSoftware<UnlockDialog>)->Name("Frame/unlock_dialog/software")->Apply(sizes);
BENCHMARK(FrameWindow<UnlockDialog>)->Name("Frame/unlock_dialog/window")->Apply(windowSizes);

// ---- the game as it plays

const std::string kToRoom =
    "wait 4000\ntap-clip play_btn\ntap-clip next_btns\ntap-clip L1\nwait 3000\n"
    "tap-clip StartGameMc/MainGameMc1/Play_level\nwait 1500\n";
const std::string kLevel1 = "StartGameMc/MainGameMc1";

// A stretch of play: the script that leads to it (untimed), the script of its first frame,
// then `frames` frames of the game's clock, each after `each` (a pointer moved, say).
struct Scene {
    const char* name;
    std::string lead, start;
    int frames;
    std::function<void(lh::HeadlessGame&, int frame, lh::Point from)> each;
    std::string movedClip;  // the clip whose centre `each` starts from
};

const std::vector<Scene>& scenes() {
    static const std::vector<Scene> all = {
        {"title", "wait 4000\n", "", 120, nullptr, ""},
        {"room", kToRoom, "", 120, nullptr, ""},
        {"close-up opening", kToRoom, "tap-clip " + kLevel1 + "/Clip1/m3\n", 20, nullptr, ""},
        {"item flight", kToRoom + "tap-clip " + kLevel1 + "/Clip1/m3\nwait 600\n",
         "tap-clip " + kLevel1 + "/Clip1/m3/m3_1/obj1_0\n", 20, nullptr, ""},
        {"drag",
         kToRoom + "tap-clip " + kLevel1 + "/Clip1/m3\ntap-clip " + kLevel1 + "/Clip1/m3/m3_1/obj1_0\nwait 600\n" +
             "tap-clip " + kLevel1 + "/DownBtn\nwait 1000\n",
         "press-clip " + kLevel1 + "/PAN_MC/CONT_MC/md1\n", 60,
         [](lh::HeadlessGame& g, int k, lh::Point from) {
             g.game.stage().pointerMove({from.x - 9.0 * k, from.y - 2.0 * k + 40 * std::sin(k / 6.0)});
         },
         kLevel1 + "/PAN_MC/CONT_MC/md1"},
    };
    return all;
}

// The game brought to the scene's first frame; null (and why) when the script no longer fits.
std::unique_ptr<lh::HeadlessGame> sceneGame(const Scene& scene, lh::Point& from, std::string& why) {
    static int run = 0;
    fs::path dir = gScratch / ("play" + std::to_string(++run));
    fs::create_directories(dir);
    try {
        auto g = std::make_unique<lh::HeadlessGame>(dir);
        std::ostringstream out;
        lh::runner::Runner runner(*g, out);
        runner.run(lh::runner::parseScript(scene.lead));
        if (!scene.movedClip.empty()) {
            std::string none;
            if (auto c = lh::runner::clipCentre(g->game.shell(), scene.movedClip, none)) from = *c;
        }
        if (!scene.start.empty()) runner.run(lh::runner::parseScript(scene.start));
        return g;
    } catch (const std::exception& e) {
        why = std::string(scene.name) + ": " + e.what();
        return nullptr;
    }
}

// range(0): the scene; range(1), range(2): the window's size; range(3): 0 SDL's default driver
// in a window, 1 the software renderer on a surface (as for --screenshot: no window, no
// present), 2 the software renderer on a window's own pixels with only the changed
// rectangles sent to the display (the game's window where GL would rasterise on the processor).
void Play(benchmark::State& state) {
    const Scene& scene = scenes()[static_cast<size_t>(state.range(0))];
    int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    bool software = state.range(3) == 1, windowPixels = state.range(3) == 2;
    if (!software && gDisplay.empty()) {
        state.SkipWithError("no X display (set DISPLAY or install Xvfb)");
        return;
    }
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;  // the renderer when not on the game's window canvas
    std::unique_ptr<WindowCanvas> canvas;
    if (software) {  // drawn on a surface, as for --screenshot: no display to send to
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    } else {
        if (windowPixels) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window = SDL_CreateWindow("Lanternhall bench", 0, 0, w, h, SDL_WINDOW_SHOWN);
        if (window && windowPixels) canvas = std::make_unique<WindowCanvas>(window, w, h);
        else if (window) sdl = SDL_CreateRenderer(window, -1, 0);
        if (windowPixels) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    auto release = [&] {
        canvas.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
    };
    if (!sdl && !(canvas && canvas->ok())) {
        state.SkipWithError(SDL_GetError());
        release();
        return;
    }
    SDL_RendererInfo info{};
    if (sdl) SDL_GetRendererInfo(sdl, &info);
    state.SetLabel(std::string(scene.name) + ", " + (canvas ? "software on the window's pixels" : info.name));
    {
        std::unique_ptr<lh::render::Renderer> ownRenderer = sdl ? std::make_unique<lh::render::Renderer>(sdl) : nullptr;
        if (ownRenderer && surface) ownRenderer->drawOnto(surface);
        std::unique_ptr<lh::render::RetainedFrame> ownFrame =
            !sdl ? nullptr
            : surface ? std::make_unique<lh::render::RetainedFrame>(sdl, surface)
                      : std::make_unique<lh::render::RetainedFrame>(sdl);
        if (surface) SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        lh::render::Renderer& renderer = canvas ? canvas->renderer() : *ownRenderer;
        lh::render::RetainedFrame& kept = canvas ? canvas->kept() : *ownFrame;
        lh::WindowLayout l = lh::layOutWindow(w, h);
        SDL_Rect stageRect{static_cast<int>(l.stage.x), static_cast<int>(l.stage.y), static_cast<int>(l.stage.w),
                           static_cast<int>(l.stage.h)};
        lh::render::Placement at{l.stage.x, l.stage.y, l.stage.w / lh::Stage::kWidth, l.stage.h / lh::Stage::kHeight,
                                 stageRect};
        FrameTimes times, sendTimes;  // the whole frame, and its changes sent to the window
        std::unique_ptr<lh::HeadlessGame> game;
        lh::Point from;
        int frame = scene.frames;
        for (auto _ : state) {
            if (frame >= scene.frames) {  // the scene again from its start, untimed
                state.PauseTiming();
                std::string why;
                game = sceneGame(scene, from, why);
                if (!game) {
                    state.ResumeTiming();
                    state.SkipWithError(why.c_str());
                    break;
                }
                kept.forget();
                kept.draw(renderer, w, h, lh::buildDrawList(game->game.stage()), at, {}, {});
                frame = 0;
                state.ResumeTiming();
            }
            times.start();
            if (scene.each) scene.each(*game, frame, from);
            game->clock.advance(1000 / lh::Scheduler::kFramesPerSecond);
            kept.draw(renderer, w, h, lh::buildDrawList(game->game.stage()), at, {}, {});
            if (canvas) {  // as the game's window: only the changes are sent
                sendTimes.start();
                canvas->send();
                sendTimes.stop();
            } else if (!software) {  // on the surface the frame is already where it is shown
                SDL_RenderCopy(sdl, kept.texture(), nullptr, nullptr);
                SDL_RenderPresent(sdl);
            }
            if (!software) SDL_PumpEvents();
            times.stop();
            ++frame;
        }
        times.report(state);
        if (canvas) sendTimes.report(state, "send_");
    }
    release();
}
BENCHMARK(Play)
    ->Name("Play")
    ->ArgNames({"scene", "w", "h", "software"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {800}, {480}, {0, 1, 2}})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1920}, {1080}, {0, 1, 2}})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

// A level's walkthrough (tests/levels/walkthroughs), read once; none, with the benchmark
// skipped and told why, when it cannot be read.
// Level 0 is no walkthrough but level 1's first room at a player's pace: the tin's close-up
// opened and shut, a turn to the study and back and the close-up again, half a second apart
// (the walkthroughs tap on at once).
std::optional<std::vector<lh::runner::Command>> walkthroughOf(benchmark::State& state, int level) {
    const fs::path script = level == 0 ? fs::path(LH_SOURCE_DIR) / "tests/render/screens/room_turns.txt"
                                       : fs::path(LH_SOURCE_DIR) / "tests/levels/walkthroughs" /
                                             ("level" + std::to_string(level) + ".txt");
    try {
        return lh::runner::parseScriptFile(script);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return std::nullopt;
    }
}

// Plays a walkthrough on the game; false, with the benchmark skipped and told why, when a
// line of it fails.
bool playWalkthrough(benchmark::State& state, lh::HeadlessGame& g, const std::vector<lh::runner::Command>& commands) {
    std::ostringstream out;
    lh::runner::Runner runner(g, out);
    try {
        runner.run(commands);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return false;
    }
    return true;
}

// Each level's walkthrough from a new game to the complete page, headless, the art read
// included: the game time the script plays over the wall time it takes.
void Walkthrough(benchmark::State& state) {
    int level = static_cast<int>(state.range(0));
    const auto commands = walkthroughOf(state, level);
    if (!commands) return;
    double game = 0, wall = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        fs::path dir = gScratch / ("walk" + std::to_string(level));
        fs::remove_all(dir);
        fs::create_directories(dir);
        lh::HeadlessGame g(dir);
        if (!playWalkthrough(state, g, *commands)) return;
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        wall += took;
        game += static_cast<double>(g.clock.now()) / 1000;
    }
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
    state.counters["times_game_time"] = wall > 0 ? game / wall : 0;
}
// Each level of the game's level table, by its number.
void everyLevel(benchmark::internal::Benchmark* b) {
    for (const lh::LevelEntry& level : lh::gameLevels()) b->Arg(level.number);
}
BENCHMARK(Walkthrough)->ArgName("level")->Apply(everyLevel)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The caches the walkthrough in the window can play without (range(1) of WalkthroughInWindow).
enum CacheOff { NoneOff, OutlinesOff };

lh::FrameCaches cachesWithout(CacheOff off) {
    lh::FrameCaches c;
    c.outlines = off != OutlinesOff;
    return c;
}

const char* nameOf(CacheOff off) { return off == OutlinesOff ? "without the kept outlines" : "every cache"; }

// range(0): the level (0: the room turns at a player's pace, see walkthroughOf); range(1): the
// cache left out (CacheOff); range(2): 0 the presenter the
// window chooses (the processor's where GL would rasterise on it, as here), 1 the GPU
// presenter whatever the driver (on Mesa's llvmpipe here); range(3): the window's width, 800
// (800x480) or 1920 (1920x1080). Each level's walkthrough played in the game's window (SdlApp)
// and every frame of it drawn and presented, as the
// window's loop does when it wakes each frame: a frame's time runs from the end of the last
// frame's present to the end of its own (the game's step, the draw list, the changed
// rectangles drawn and presented, the script's own work between frames). The window's clock is
// not the game's: the script moves the game's clock, frame by frame. The large frames are those
// drawn whole or drawing again more than half the window.
void WalkthroughInWindow(benchmark::State& state) {
    if (gDisplay.empty()) {
        state.SkipWithError("no X display (set DISPLAY or install Xvfb)");
        return;
    }
    int level = static_cast<int>(state.range(0));
    auto off = static_cast<CacheOff>(state.range(1));
    bool gpu = state.range(2) == 1;
    int width = static_cast<int>(state.range(3));
    const auto commands = walkthroughOf(state, level);
    if (!commands) return;
    std::vector<double> ms, cpuMs;
    long whole = 0;  // frames drawn whole
    long large = 0;
    double largeCpuMs = 0;
    auto threadMs = [] {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    for (auto _ : state) {
        fs::path dir = gScratch / ("window_walk" + std::to_string(level));
        fs::remove_all(dir);
        fs::create_directories(dir);
        lh::HeadlessGame g(dir);
        lh::Scheduler windowClock;
        lh::SdlAppEvents events;
        lh::SdlAppOptions options;
        options.title = "Lanternhall walkthrough";
        options.drawing.caches = cachesWithout(off);
        options.drawing.softwareWhereGlIsSoftware = !gpu;
        options.width = width;
        options.height = width == 1920 ? 1080 : 480;
        lh::SdlApp app(g.game.stage(), windowClock, events, options);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(app.sdlRenderer(), &info);
        state.SetLabel("level " + std::to_string(level) + ", " + info.name + ", " + nameOf(off));
        auto last = std::chrono::steady_clock::now();
        double lastCpu = threadMs();
        g.game.stage().onFrame("bench window", [&] {
            std::uint64_t shown = app.framesPresented();
            app.step(0);
            auto now = std::chrono::steady_clock::now();
            double cpu = threadMs();
            const lh::render::RetainedFrame* kept = app.retainedFrame();
            if (kept && app.framesPresented() != shown) {
                whole += kept->redrewWhole() ? 1 : 0;
                int w = 0, h = 0;
                app.presenter().outputSize(w, h);
                // The first frame is start-up, not play.
                if (!ms.empty() && (kept->redrewWhole() || 2 * kept->redrawnArea() > static_cast<long>(w) * h)) {
                    ++large;
                    largeCpuMs += cpu - lastCpu;
                }
            }
            ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            cpuMs.push_back(cpu - lastCpu);
            last = now;
            lastCpu = cpu;
        });
        if (!playWalkthrough(state, g, *commands)) return;
        g.game.stage().offFrame("bench window");
    }
    if (ms.size() < 2) return;
    // The first frame draws the whole window and makes every text line: start-up, not play.
    ms.erase(ms.begin());
    cpuMs.erase(cpuMs.begin());
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["p50_ms"] = sorted[sorted.size() / 2];
    state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, static_cast<size_t>(0.99 * sorted.size()))];
    state.counters["max_ms"] = sorted.back();
    state.counters["over_16ms"] = static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double m) { return m > 16; }));
    state.counters["whole"] = static_cast<double>(whole);
    state.counters["large"] = static_cast<double>(large);
    state.counters["large_cpu_ms"] = largeCpuMs;
    state.counters["large_cpu_mean_ms"] = large > 0 ? largeCpuMs / static_cast<double>(large) : 0;
    state.counters["cpu_total_ms"] = std::accumulate(cpuMs.begin(), cpuMs.end(), 0.0);
    // On a loaded machine a frame may wait for a core: its own processor time tells the two apart.
    state.counters["cpu_max_ms"] = *std::max_element(cpuMs.begin(), cpuMs.end());
    state.counters["cpu_over_16ms"] =
        static_cast<double>(std::count_if(cpuMs.begin(), cpuMs.end(), [](double m) { return m > 16; }));
}
BENCHMARK(WalkthroughInWindow)
    ->ArgNames({"level", "off", "gpu", "w"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        // Level 0 is the room turns at a player's pace; then every level of the table.
        std::vector<int64_t> levels{0};
        for (const lh::LevelEntry& level : lh::gameLevels()) levels.push_back(level.number);
        b->ArgsProduct({levels, {NoneOff, OutlinesOff}, {0, 1}, {800, 1920}});
    })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The draw lists of a level's walkthrough where more than half the items changed from the frame
// before: the frames the window draws whole or nearly so.
std::vector<lh::DrawList> changedFrames(benchmark::State& state, int level) {
    std::vector<lh::DrawList> kept;
    const auto commands = walkthroughOf(state, level);
    if (!commands) return kept;
    fs::path dir = gScratch / ("mesh_walk" + std::to_string(level));
    fs::remove_all(dir);
    fs::create_directories(dir);
    lh::HeadlessGame g(dir);
    lh::DrawList last;
    g.game.stage().onFrame("bench lists", [&] {
        lh::DrawList now = lh::buildDrawList(g.game.stage());
        size_t changed = 0;
        for (const auto& [first, end] : lh::drawChanges(last, now).after) changed += end - first;
        if (2 * changed > now.size()) kept.push_back(now);
        last = std::move(now);
    });
    if (!playWalkthrough(state, g, *commands)) kept.clear();
    g.game.stage().offFrame("bench lists");
    return kept;
}

// range(0): the level; range(1): 1 moves each frame by a fraction of a pixel, so that no item
// is drawn where it was before (a room seen for the first time), 0 draws the same frames again.
// Each list is measured (its items' reach) and drawn at 800x480 onto a surface of one pixel,
// cut to a stage two pixels from its corner: the triangles are made as for the window, and
// none is filled.
void Meshes(benchmark::State& state) {
    int level = static_cast<int>(state.range(0));
    bool moved = state.range(1) == 1;
    static std::map<int, std::vector<lh::DrawList>> frames;
    if (!frames.count(level)) frames[level] = changedFrames(state, level);
    const std::vector<lh::DrawList>& lists = frames[level];
    if (lists.empty()) {
        if (!state.error_occurred()) state.SkipWithError("no frame changed by half");
        return;
    }
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = pixel ? SDL_CreateSoftwareRenderer(pixel) : nullptr;
    if (!sdl) {
        state.SkipWithError(SDL_GetError());
        if (pixel) SDL_FreeSurface(pixel);
        return;
    }
    {
        lh::render::Renderer renderer(sdl);
        renderer.drawOnto(pixel);
        lh::render::Placement at{2, 2, 1, 1, SDL_Rect{2, 2, 800, 480}};
        for (const lh::DrawList& list : lists) renderer.drawAt(list, at);  // every text line made, untimed
        FrameTimes times;
        long pass = 0;
        size_t items = 0;
        long drawn = 0;
        for (auto _ : state) {
            ++pass;
            for (const lh::DrawList& list : lists) {
                if (moved) at.left = at.top = 2 + static_cast<double>(++drawn % 1000) / 1000;
                times.start();
                renderer.newFrame();
                std::vector<lh::Rect> reach = renderer.reach(list, at);
                renderer.drawAt(list, at, &reach);
                times.stop();
                items += list.size();
            }
        }
        times.report(state);
        state.counters["frames"] = static_cast<double>(lists.size());
        state.counters["items_per_frame"] = static_cast<double>(items) / static_cast<double>(pass * lists.size());
        state.counters["outlines_MB"] = static_cast<double>(renderer.outlines().bytes()) / (1 << 20);
        state.counters["outlines_made_per_frame"] =
            static_cast<double>(renderer.outlines().made()) / static_cast<double>((pass + 1) * lists.size());
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(pixel);
}
BENCHMARK(Meshes)->ArgNames({"level", "moved"})->Apply([](benchmark::internal::Benchmark* b) {
    for (const lh::LevelEntry& level : lh::gameLevels()) b->Args({level.number, 0})->Args({level.number, 1});
})->Unit(benchmark::kMillisecond);

// ---- the program

struct Launched {
    std::unique_ptr<Process> process;
    fs::path state;
};

// Starts lanternhall in a window with adverts off, its saves and state in the scratch folder.
Launched launch(const std::vector<std::string>& extra = {}) {
    static int run = 0;
    fs::path dir = gScratch / ("run" + std::to_string(++run));
    fs::create_directories(dir / "data");
    std::ofstream(dir / "settings.txt") << "ads = off\n";
    Launched l;
    l.state = dir / "state.json";
    std::vector<std::string> args{kProgram.string(), "--data-dir", (dir / "data").string(), "--settings",
                                  (dir / "settings.txt").string(), "--state-file", l.state.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    l.process = std::make_unique<Process>(args,
        Process::Options{{{"DISPLAY", gDisplay}, {"SDL_AUDIODRIVER", "dummy"}}, dir / "messages.txt"});
    return l;
}

// Starts the floor program (a bare window with a renderer and a font).
Launched launchFloor(bool animate = false, const std::string& size = "", bool software = false) {
    static int run = 0;
    fs::path dir = gScratch / ("floor" + std::to_string(++run));
    fs::create_directories(dir);
    Launched l;
    l.state = dir / "state.json";
    std::vector<std::string> args{LH_FLOOR_PROGRAM, l.state.string()};
    if (animate) args.push_back("--animate");
    if (software) args.push_back("--software");
    if (!size.empty()) args.insert(args.end(), {"--size", size});
    l.process = std::make_unique<Process>(args, Process::Options{{{"DISPLAY", gDisplay}}, dir / "messages.txt"});
    return l;
}

bool waitFor(const fs::path& state, const std::string& needle, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (slurp(state).find(needle) != std::string::npos) return true;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

void StartupToFirstFrame(benchmark::State& state) {
    if (gDisplay.empty()) {
        state.SkipWithError("no X display (set DISPLAY or install Xvfb)");
        return;
    }
    bool floor = state.range(0) >= 1, software = state.range(0) == 2;
    state.SetLabel(!floor ? "lanternhall" : software ? "floor program, software renderer" : "floor program");
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Launched l = floor ? launchFloor(false, "", software) : launch();
        if (!waitFor(l.state, "\"root\"", 20s)) {
            state.SkipWithError("the program showed no frame");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
// floor: 0 the game, 1 the floor program, 2 the floor program on the software renderer.
BENCHMARK(StartupToFirstFrame)->Arg(0)->Arg(1)->Arg(2)->ArgName("floor")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Processor time (all threads) of a process so far, in seconds.
double processorSeconds(pid_t pid) {
    std::string stat = slurp("/proc/" + std::to_string(pid) + "/stat");
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream in(stat.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && in >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A click on the program's window, which opens at the stage's own size.
void clickStage(const std::string& window, lh::Point p) {
    std::string cmd = "DISPLAY=" + gDisplay + " xdotool mousemove --window " + window + " " +
                      std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y)) + " click 1";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "bench: xdotool failed: %s\n", cmd.c_str());
}

// Where a tap lands on a clip of a screen reached by a runner script: the headless game
// plays the script and the clip's centre is read off its stage.
lh::Point centreAfter(const std::string& script, const std::string& path) {
    static int run = 0;
    const fs::path dir = gScratch / ("headless" + std::to_string(++run));
    fs::create_directories(dir);
    lh::HeadlessGame g(dir);
    std::ostringstream out;
    lh::runner::Runner r(g, out);
    r.run(lh::runner::parseScript(script));
    std::string why;
    std::optional<lh::Point> c = lh::runner::clipCentre(g.game.shell(), path, why);
    if (!c) throw std::runtime_error(path + " after the script: " + why);
    return *c;
}

std::string windowOf(const std::string& name) {
    FILE* p = ::popen(("DISPLAY=" + gDisplay + " xdotool search --onlyvisible --name '^" + name + "$'").c_str(), "r");
    char id[64] = {0};
    if (p && std::fgets(id, sizeof id, p)) id[std::strcspn(id, "\n")] = 0;
    if (p) ::pclose(p);
    return id;
}

void pressKey(const std::string& window, const char* key) {
    (void)window;  // the window under the pointer has the focus (no window manager)
    std::string cmd = "DISPLAY=" + gDisplay + " xdotool key " + key;
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "bench: xdotool failed: %s\n", cmd.c_str());
}

enum Screen {
    Title, LevelSelect, Room, CloseUp, DialogOverRoom, DialogOverLevelSelect, FloorAtRest, FloorAnimating,
    FloorAnimatingSoftware
};
const char* kScreenNames[] = {"title", "level select", "room view (level 1, first room)",
                              "close-up (the tin on the shelf)", "exit dialog over the room",
                              "exit dialog over the level select", "floor, at rest", "floor, clear+present 30/s",
                              "floor, clear+present 30/s, software renderer"};

// Brings a freshly started game to the screen; false when a step did not arrive.
bool reach(Launched& l, Screen screen) {
    if (!waitFor(l.state, "\"root\":\"a2\"", 20s)) return false;
    if (screen == Title) return true;
    std::string id = windowOf("Lanternhall");
    lh::test::ArtGeometry art;
    clickStage(id, art.centre(2, "play_btn"));
    waitFor(l.state, "\"root\":\"a3\"", 5s);
    clickStage(id, art.centre(3, "next_btns"));
    if (!waitFor(l.state, "\"root\":\"a4\"", 5s)) return false;
    std::this_thread::sleep_for(1500ms);  // the banner and the screen settle
    if (screen == DialogOverLevelSelect) {
        pressKey(id, "Escape");
        if (!waitFor(l.state, "\"ext_level\":true", 5s)) return false;
        std::this_thread::sleep_for(500ms);
    }
    if (screen == LevelSelect || screen == DialogOverLevelSelect) return true;
    const std::string toLevel = "wait 4000\ntap-clip play_btn\ntap-clip next_btns\ntap-clip L1\nwait 3000\n";
    clickStage(id, art.centre(4, "L1"));
    if (!waitFor(l.state, "\"root\":\"a5\"", 5s)) return false;
    std::this_thread::sleep_for(3000ms);
    clickStage(id, centreAfter(toLevel, "StartGameMc/MainGameMc1/Play_level"));
    std::this_thread::sleep_for(3000ms);  // the room view comes in
    if (screen == CloseUp) {
        clickStage(id, centreAfter(toLevel + "tap-clip StartGameMc/MainGameMc1/Play_level\nwait 1500\n",
                                   "StartGameMc/MainGameMc1/Clip1/m3"));
        std::this_thread::sleep_for(1500ms);
    }
    if (screen == DialogOverRoom) {
        pressKey(id, "Escape");
        if (!waitFor(l.state, "\"ext_level\":true", 5s)) return false;  // after the interstitial's wait
        std::this_thread::sleep_for(500ms);
    }
    return true;
}

// range(0): the screen (Screen); range(1): seconds without input before the measure starts.
// Processor time of the program over 10 s of wall time, as a share of one core.
void IdleProcessorUse(benchmark::State& state) {
    if (gDisplay.empty()) {
        state.SkipWithError("no X display (set DISPLAY or install Xvfb)");
        return;
    }
    auto screen = static_cast<Screen>(state.range(0));
    std::int64_t quiet = state.range(1);
    state.SetLabel(std::string(kScreenNames[screen]) + (quiet ? ", after 30 s without input" : ""));
    if (screen != Title && screen < FloorAtRest && !lh::test::onPath("xdotool")) {
        state.SkipWithError("xdotool is needed to reach the screen");
        return;
    }
    for (auto _ : state) {
        Launched l = screen >= FloorAtRest
                         ? launchFloor(screen != FloorAtRest, "", screen == FloorAnimatingSoftware)
                         : launch();
        if (screen >= FloorAtRest ? !waitFor(l.state, "\"root\"", 20s) : !reach(l, screen)) {
            std::fprintf(stderr, "bench: the program's state: %s\n", slurp(l.state).c_str());
            state.SkipWithError("the program did not reach the screen");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(quiet));
        double before = processorSeconds(l.process->pid());
        auto start = std::chrono::steady_clock::now();
        // LH_BENCH_PROFILE=FOLDER records a call-graph profile of the 10 s (perf record -g).
        if (const char* folder = std::getenv("LH_BENCH_PROFILE"); folder && *folder) {
            std::string out = (fs::path(folder) / ("idle" + std::to_string(screen) + "_" + std::to_string(quiet) + ".data")).string();
            std::string cmd = "perf record -q -g -p " + std::to_string(l.process->pid()) + " -o '" + out + "' -- sleep 10";
            if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "bench: perf record failed: %s\n", cmd.c_str());
        }
        std::this_thread::sleep_until(start + 10s);
        double used = processorSeconds(l.process->pid()) - before;
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
        state.counters["cpu_percent"] = 100 * used / wall;
    }
}
BENCHMARK(IdleProcessorUse)
    ->ArgsProduct({{Title, LevelSelect, Room, CloseUp, DialogOverRoom, DialogOverLevelSelect, FloorAtRest, FloorAnimating,
                    FloorAnimatingSoftware},
                   {0}})
    ->ArgsProduct({{Title, Room, CloseUp}, {30}})
    ->ArgNames({"screen", "quiet_s"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Resident memory (kB) of a process now.
double residentKb(pid_t pid) {
    std::istringstream in(slurp("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
    return 0;
}

// range(0): 1 the floor program. Both in a 1920x1080 window, measured 5 s after the first
// frame (the game on its title, its art read and its flames playing).
void ResidentMemory(benchmark::State& state) {
    if (gDisplay.empty()) {
        state.SkipWithError("no X display (set DISPLAY or install Xvfb)");
        return;
    }
    bool floor = state.range(0) == 1;
    state.SetLabel(floor ? "floor program, 1920x1080" : "lanternhall, title, 1920x1080");
    for (auto _ : state) {
        Launched l = floor ? launchFloor(false, "1920x1080") : launch({"--window-size", "1920x1080"});
        if (!waitFor(l.state, "\"root\"", 20s)) {
            state.SkipWithError("the program showed no frame");
            return;
        }
        std::this_thread::sleep_for(5s);
        state.counters["resident_MB"] = residentKb(l.process->pid()) / 1024;
        state.SetIterationTime(1);
    }
}
BENCHMARK(ResidentMemory)->Arg(0)->Arg(1)->ArgName("floor")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    gScratch = fs::temp_directory_path() / ("lanternhall-bench-" + std::to_string(::getpid()));
    fs::create_directories(gScratch);
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
        gDisplay = d;
    } else if (auto xvfb = lh::test::onPath("Xvfb")) {
        gDisplay = lh::test::startXvfb(*xvfb, "1920x1080x24", gScratch / "xvfb.log", gXvfb);
        if (!gDisplay.empty()) ::setenv("DISPLAY", gDisplay.c_str(), 1);
    }
    std::fprintf(stderr, "bench: windows on %s\n", gDisplay.empty() ? "(no display)" : gDisplay.c_str());
    if (!gDisplay.empty() && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench: SDL video does not start (%s); window figures left out\n", SDL_GetError());
        gDisplay.clear();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    gXvfb.reset();
    fs::remove_all(gScratch);
    return 0;
}
