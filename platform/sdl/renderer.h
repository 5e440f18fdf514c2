// Draws a draw list onto an SDL_Renderer: at a placement (an offset and a scale, within a
// rectangle of the output), or the 800 by 480 stage stretched over the whole output.
//
//  * shapes and strokes go through SDL_RenderGeometry, with a feathered rim on every edge (or,
//    drawn onto a surface of ours, straight into its pixels with the same result: drawOnto);
//    their outlines made ready for the triangles are kept from frame to frame (OutlineCache);
//  * texts are SDL2_ttf textures made once per line and size (see TextCache); a text is
//    drawn upright at its scale, whatever rotation its clip has;
//  * clip rectangles become SDL_RenderSetClipRect;
//  * a glow draws its group's outlines again in the glow's colour, grown outward (or a band
//    inward for an inner glow) in as many soft rings as its quality asks.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "mesh.h"
#include "outline_cache.h"
#include "platform/draw_list.h"
#include "text_cache.h"

namespace lh::render {

// Where a list is drawn on the output: the list's point (x, y) lands on the output pixel
// (left + x * sx, top + y * sy); with a clip, nothing is drawn outside that output rectangle.
struct Placement {
    double left = 0, top = 0, sx = 1, sy = 1;
    std::optional<SDL_Rect> clip;
};

class Renderer {
public:
    // The renderer is borrowed and must outlive this object.
    explicit Renderer(SDL_Renderer* renderer, FontFiles fonts = {});

    void setBackground(Color c) { background_ = c; }
    // The surface the SDL renderer draws on when no target texture is set (a software renderer
    // made on it): shapes drawn there are filled straight into its pixels (see span_fill.h),
    // with the pixels SDL would give, at a fraction of the cost. Null: every shape goes through SDL.
    void drawOnto(SDL_Surface* surface) { surface_ = surface; }
    // Starts a frame: the output cleared to the background.
    void clear();
    // Starts a frame that draws over the last one (the text lines it did not use age).
    void newFrame() { texts_.endFrame(); }
    // Draws the list at the placement over what the frame holds so far (no present). With the
    // reach of its items (below) and a clip, items wholly outside the clip are passed over,
    // though their clip rectangles and glows still frame what follows.
    void drawAt(const DrawList& list, const Placement& at, const std::vector<Rect>* reach = nullptr);
    // Per item, the output rectangle its drawing at the placement can touch: its outline with
    // the feathered rim and mitred corners, a text's line, and around everything in a glow
    // the glow's reach; cut to the clip rectangles it is drawn in. Empty for items that draw
    // nothing themselves (clip rectangles, a glow's end); a glow's start reaches over its group.
    std::vector<Rect> reach(const DrawList& list, const Placement& at);
    // Fills an output rectangle with the background, as clear() does the whole output.
    void clearRect(const SDL_Rect& r);
    // A whole frame: cleared, then the list with the stage stretched over the output.
    void draw(const DrawList& list);
    // The line textures kept for reuse.
    const TextCache& texts() const { return texts_; }
    // The outlines of the shapes drawn lately, kept for reuse.
    const OutlineCache& outlines() const { return outlines_; }
    // Off, every outline is made again each time it is drawn (to measure what keeping saves).
    void keepOutlines(bool on) { outlines_.setKeeping(on); }

private:
    struct ClipState {
        SDL_Rect rect;  // output pixels
        bool empty;
    };
    // Where the placed list's points land on the output.
    ToOutput placing() const { return {left_, top_, sx_, sy_}; }
    Point toOutput(Point p) const { return placing()(p); }
    void flush();
    void text(const TextItem& t, SDL_Color tint, Point offset = {0, 0});
    // Where the item's line lands on the output, and the line; none when it is not drawn.
    const TextCache::Line* textBox(const TextItem& t, Point offset, SDL_FRect& dst);
    void place(const Placement& at);
    void outerGlow(const DrawList& list, size_t begin, size_t end, const Glow& g);
    void innerGlow(const DrawList& list, size_t begin, size_t end, const Glow& g);
    void applyClip();

    SDL_Renderer* renderer_;
    SDL_Surface* surface_ = nullptr;
    TextCache texts_;
    Color background_{0, 0, 0, 255};
    double left_ = 0, top_ = 0, sx_ = 1, sy_ = 1;
    std::optional<SDL_Rect> base_;  // the placement's clip, under every clip of the list
    Mesh mesh_;
    OutlineCache outlines_;
    std::vector<ClipState> clips_;
};

}  // namespace lh::render
