// The last frame kept in a target texture (or on a canvas surface of ours), so the next one draws only what changed.
//
// Each frame's stage list and overlay list are compared with the last frame's (drawChanges):
// the output rectangles the changed items covered then and cover now are cleared and the
// whole list is drawn again cut to them (scissored), with the items outside them passed
// over. A flame costs its own rectangle, the time counter its text's. Everything else stays
// as the texture holds it, which the caller composes onto the window with one copy. Each
// pixel is drawn by the same items in the same order either way, so the picture is the one
// a whole redraw makes.
//
// A change that covers most of the window (a room turn, a close-up opening or closing, a
// screen coming back) would mean drawing every shape again. The last frames of the screens
// left that way are kept, each with the lists it was drawn from: when one of them differs
// from the new frame in a small part only, its texture becomes the kept frame and only that
// part is drawn again, so going back to a room costs a copy of the window and its flames.
// Where an opaque panel hides a large part of the window (a close-up over its room), that part
// is drawn from the panel on, and what lies under it only round it (see draw_cover.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/draw_list.h"
#include "renderer.h"

namespace lh::render {

class RetainedFrame {
public:
    // The SDL renderer is borrowed; textures made on it are freed with this object. The
    // texture has the pixel format given (best the output's own: blending rounds per format).
    explicit RetainedFrame(SDL_Renderer* sdl, Uint32 format = SDL_PIXELFORMAT_ARGB8888) : sdl_(sdl), format_(format) {}
    // The frame kept on a surface of ours instead, which `sdl` (a software renderer made on it)
    // draws on without a target texture, so shapes are filled straight into its pixels; the
    // frames of screens left behind are copies of its pixels. Frames are drawn at its size.
    RetainedFrame(SDL_Renderer* sdl, SDL_Surface* canvas) : sdl_(sdl), format_(canvas->format->format), canvas_(canvas) {}
    ~RetainedFrame();
    RetainedFrame(const RetainedFrame&) = delete;
    RetainedFrame& operator=(const RetainedFrame&) = delete;

    // Draws the frame into the texture (width by height pixels, made or remade as needed):
    // the stage list at its placement, then the overlay at its own. Leaves the renderer
    // drawing to the window again. False when SDL cannot make the texture, or on a canvas of
    // another size (nothing drawn).
    bool draw(Renderer& renderer, int width, int height, const DrawList& stage, const Placement& stageAt,
                      const DrawList& overlay, const Placement& overlayAt);
    // The texture holding the last frame (null on a canvas: the frame is in its pixels).
    SDL_Texture* texture() const { return current_.texture; }
    // Every frame drawn whole (to measure the difference, or where the kept texture is lost).
    void setAlwaysWhole(bool on) { alwaysWhole_ = on; }
    // Off, no frame of a screen left behind is kept (each screen coming back is drawn whole).
    void keepScreens(bool on) {
        keepScreens_ = on;
        if (!on) dropOthers();
    }
    // Off, what lies under an opaque panel is drawn too (see draw_cover.h).
    void skipUnderCover(bool on) { skipUnderCover_ = on; }
    // The next frame is drawn whole (the frames kept from other screens are dropped too).
    void forget();

    // What the last draw drew again: true with no rectangles when it drew everything.
    bool redrewWhole() const { return whole_; }
    // Whether the last draw started from a frame kept from an earlier screen rather than the
    // frame before it: the texture then differs from that frame outside redrawn() too.
    bool restored() const { return restored_; }
    // Whether the whole texture must be shown again (drawn whole, or restored).
    bool changedWhole() const { return whole_ || restored_; }
    const std::vector<SDL_Rect>& redrawn() const { return redrawn_; }
    // The pixels of all the rectangles drawn again, or the whole texture.
    long redrawnArea() const;

    // How many frames of screens left behind are kept beside the current one, at most: four,
    // and no more than fit in the pixels of four 1920 by 1200 windows (a frame drawn at twice
    // the size of a large window keeps one).
    static constexpr size_t kKeptScreens = 4;
    static constexpr long kKeptPixels = 4L * 1920 * 1200;
    size_t keptScreensAtMost() const;
    size_t keptScreens() const { return others_.size(); }

private:
    // A picture in a texture and what it was drawn from.
    struct Picture {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // on a canvas, a kept copy of its pixels
        DrawList stage, overlay;
        std::vector<Rect> stageReach, overlayReach;
        Placement stageAt, overlayAt;
        std::uint64_t used = 0;  // when it was last the current frame
        int drawn = 0;           // frames drawn on it since it was last drawn whole
    };
    // The rectangles where the new lists differ from the picture's (reaches of the new lists given).
    std::vector<SDL_Rect> changedRects(const Picture& from, const DrawList& stage, const Placement& stageAt,
                                       const DrawList& overlay, const Placement& overlayAt,
                                       const std::vector<Rect>& stageReach, const std::vector<Rect>& overlayReach) const;
    void dropOthers();
    // On a canvas: the current picture's record and a kept one's change places, the kept
    // surface staying in its slot (the canvas's own pixels are always the current picture's).
    void tradeRecords(Picture& kept);
    // Puts the current picture among the others (over the one used longest ago when they are
    // all taken) and gives the current frame a texture to draw on; false when SDL cannot make one.
    bool keepCurrent();

    SDL_Renderer* sdl_;
    Uint32 format_;
    SDL_Surface* canvas_ = nullptr;
    int w_ = 0, h_ = 0;
    bool valid_ = false;
    bool alwaysWhole_ = false;
    bool keepScreens_ = true;
    bool skipUnderCover_ = true;
    bool whole_ = true;
    bool restored_ = false;
    std::uint64_t frames_ = 0;
    std::vector<SDL_Rect> redrawn_;
    Picture current_;              // the last frame
    std::vector<Picture> others_;  // the last frames of screens left behind
};

// Joins rectangles that overlap or lie so close that one rectangle round both costs little
// more than the two; what is left is a few rectangles covering all of them.
std::vector<SDL_Rect> mergeRects(std::vector<SDL_Rect> rects);

}  // namespace lh::render
