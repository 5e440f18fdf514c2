// The last frame kept in a target texture, so the next one draws only what changed.
//
// Each frame's stage list and overlay list are compared with the last frame's (drawChanges):
// the output rectangles the changed items covered then and cover now are cleared and the
// whole list is drawn again cut to them (scissored), with the items outside them passed
// over. A flame costs its own rectangle, the time counter its text's. Everything else stays
// as the texture holds it, which the caller composes onto the window with one copy. Each
// pixel is drawn by the same items in the same order either way, so the picture is the one
// a whole redraw makes.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/draw_list.h"
#include "renderer.h"

namespace lh::render {

class RetainedFrame {
public:
    // The SDL renderer is borrowed; textures made on it are freed with this object. The
    // texture has the pixel format given (best the output's own: blending rounds per format).
    explicit RetainedFrame(SDL_Renderer* sdl, Uint32 format = SDL_PIXELFORMAT_ARGB8888) : sdl_(sdl), format_(format) {}
    ~RetainedFrame();
    RetainedFrame(const RetainedFrame&) = delete;
    RetainedFrame& operator=(const RetainedFrame&) = delete;

    // Draws the frame into the texture (width by height pixels, made or remade as needed):
    // the stage list at its placement, then the overlay at its own. Leaves the renderer
    // drawing to the window again. Null when SDL cannot make the texture (nothing drawn).
    SDL_Texture* draw(Renderer& renderer, int width, int height, const DrawList& stage, const Placement& stageAt,
                      const DrawList& overlay, const Placement& overlayAt);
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
    std::vector<SDL_Rect> changedRects(Renderer& renderer, const DrawList& stage, const Placement& stageAt,
                                       const DrawList& overlay, const Placement& overlayAt,
                                       std::vector<Rect>& stageReach, std::vector<Rect>& overlayReach);

    SDL_Renderer* sdl_;
    Uint32 format_;
    SDL_Texture* texture_ = nullptr;
    int w_ = 0, h_ = 0;
    bool valid_ = false;
    bool alwaysWhole_ = false;
    bool whole_ = true;
    std::vector<SDL_Rect> redrawn_;
    // The last frame.
    DrawList stage_, overlay_;
    std::vector<Rect> stageReach_, overlayReach_;
    Placement stageAt_, overlayAt_;
};

// Joins rectangles that overlap or lie so close that one rectangle round both costs little
// more than the two; what is left is a few rectangles covering all of them.
std::vector<SDL_Rect> mergeRects(std::vector<SDL_Rect> rects);

}  // namespace lh::render
