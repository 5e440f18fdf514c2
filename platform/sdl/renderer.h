// Draws a draw list onto an SDL_Renderer, the 800 by 480 stage scaled to the renderer's
// output size (x and y independently, from the top left corner).
//
//  * shapes and strokes go through SDL_RenderGeometry, with a feathered rim on every edge;
//  * texts are SDL2_ttf textures made once per line and size (see TextCache); a text is
//    drawn upright at its scale, whatever rotation its clip has;
//  * clip rectangles become SDL_RenderSetClipRect;
//  * a glow draws its group's outlines again in the glow's colour, grown outward (or a band
//    inward for an inner glow) in as many soft rings as its quality asks.
#pragma once

#include <SDL.h>

#include <vector>

#include "mesh.h"
#include "platform/draw_list.h"
#include "text_cache.h"

namespace lh::render {

class Renderer {
public:
    // The renderer is borrowed and must outlive this object.
    explicit Renderer(SDL_Renderer* renderer, FontFiles fonts = {});

    void setBackground(Color c) { background_ = c; }
    // Clears the output to the background and draws the list over it (no present).
    void draw(const DrawList& list);
    // The line textures kept for reuse.
    const TextCache& texts() const { return texts_; }

private:
    struct ClipState {
        SDL_Rect rect;
        bool empty;
    };
    Point toOutput(Point p) const { return {p.x * sx_, p.y * sy_}; }
    std::vector<Point> toOutput(const std::vector<Point>& pts) const;
    void flush();
    void text(const TextItem& t, SDL_Color tint, Point offset = {0, 0});
    void outerGlow(const DrawList& list, size_t begin, size_t end, const Glow& g);
    void innerGlow(const DrawList& list, size_t begin, size_t end, const Glow& g);
    void applyClip();

    SDL_Renderer* renderer_;
    TextCache texts_;
    Color background_{0, 0, 0, 255};
    double sx_ = 1, sy_ = 1;
    Mesh mesh_;
    std::vector<ClipState> clips_;
};

}  // namespace lh::render
