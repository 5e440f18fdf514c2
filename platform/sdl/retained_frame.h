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
// A change that covers most of the window (a room turn, a close-up opening or closing) draws
// the frame whole: that is cheaper than walking the list once per rectangle.
#pragma once

#include <SDL.h>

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
    // frame is drawn at its size.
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
    SDL_Texture* texture() const { return texture_; }
    // Every frame drawn whole (to measure the difference, or where the kept texture is lost).
    void setAlwaysWhole(bool on) { alwaysWhole_ = on; }
    // The next frame is drawn whole.
    void forget() { valid_ = false; }

    // What the last draw drew again: true with no rectangles when it drew everything.
    bool redrewWhole() const { return whole_; }
    const std::vector<SDL_Rect>& redrawn() const { return redrawn_; }
    // The pixels of all the rectangles drawn again, or the whole texture.
    long redrawnArea() const;

private:
    // The rectangles where the new lists differ from the last frame's (reaches of the new lists given).
    std::vector<SDL_Rect> changedRects(const DrawList& stage, const Placement& stageAt, const DrawList& overlay,
                                       const Placement& overlayAt, const std::vector<Rect>& stageReach,
                                       const std::vector<Rect>& overlayReach) const;

    SDL_Renderer* sdl_;
    Uint32 format_;
    SDL_Surface* canvas_ = nullptr;
    SDL_Texture* texture_ = nullptr;  // the last frame (null on a canvas)
    int w_ = 0, h_ = 0;
    bool valid_ = false;
    bool alwaysWhole_ = false;
    bool whole_ = true;
    std::vector<SDL_Rect> redrawn_;
    // What the last frame was drawn from.
    DrawList stage_, overlay_;
    std::vector<Rect> stageReach_, overlayReach_;
    Placement stageAt_, overlayAt_;
};

// Joins rectangles that overlap or lie so close that one rectangle round both costs little
// more than the two; what is left is a few rectangles covering all of them.
std::vector<SDL_Rect> mergeRects(std::vector<SDL_Rect> rects);

}  // namespace lh::render
