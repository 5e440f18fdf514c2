// Where each item of a draw list can leave paint on the canvas, in canvas pixels, and the
// rectangles of the canvas to draw again when a frame changes (the page keeps its last frame
// and clears and redraws only those; see canvas_painter.h).
//
// The canvas draws texts in the page's font, whose widths the game does not know, so a
// text's reach is its box widened to what its characters could take at the widest glyph;
// strokes reach out by the canvas's mitre limit; glows by three times their shadow's blur.
// The reach is generous, never short: a pixel outside it is one the item cannot touch.
#pragma once

#include <optional>
#include <vector>

#include "platform/draw_changes.h"
#include "platform/draw_list.h"

namespace lh::web {

// A layer of the frame on the canvas: its units scaled by (sx, sy) and moved to (x, y),
// cut to `clip` (canvas pixels) when it has one.
struct CanvasPlacement {
    double x = 0, y = 0, sx = 1, sy = 1;
    std::optional<Rect> clip;
    bool operator==(const CanvasPlacement& o) const {
        auto same = [](const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
        return x == o.x && y == o.y && sx == o.sx && sy == o.sy && clip.has_value() == o.clip.has_value() &&
               (!clip || same(*clip, *o.clip));
    }
};

// The reach of every item of the list (empty for items that draw nothing themselves: clip
// rectangles and a glow's end; a glow's start reaches over its whole group).
std::vector<Rect> canvasReach(const DrawList& list, const CanvasPlacement& at);
// The same, measuring only the changes since the last frame (see itemReach), whose reach at
// the same placement was `reachBefore`.
std::vector<Rect> canvasReach(const DrawList& list, const CanvasPlacement& at, const DrawChanges& changes,
                              const std::vector<Rect>& reachBefore);

// A whole-pixel rectangle of the canvas.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    long area() const { return static_cast<long>(w) * h; }
    bool operator==(const PixelRect&) const = default;
};

// The pixels the changed ranges covered, each range's reach united and rounded out to whole
// pixels, cut to the placement's clip and to the canvas (width by height).
void addChangedPixels(std::vector<PixelRect>& out, const std::vector<Rect>& reach,
                      const std::vector<DrawChanges::Range>& ranges, const std::optional<Rect>& clip, int width,
                      int height);

// Joins rectangles that overlap or lie so close that the one round both costs little more
// than the two; more than `most` left become the one round them all.
std::vector<PixelRect> joinRects(std::vector<PixelRect> rects, size_t most = 12);

}  // namespace lh::web
