// Draws a draw list on the page's canvas (Canvas 2D). The list is packed into one array of
// numbers and one table of texts and handed to the page in a single call, which walks it
// (see page_runtime.js, "paint"). The canvas's pixels are the screen's own (device pixel ratio),
// so shapes and texts are drawn at the screen's resolution: the stage scaled into its rectangle
// of the window's layout and clipped to it, then the overlay over the whole canvas in its units.
//
//  * fills and strokes become canvas paths (mitred joins, as on the desktop);
//  * texts are canvas text in the page's font (DejaVu Sans, served with the page), placed as
//    the desktop places them: the box's top-left corner, the font's ascent down to the baseline;
//  * clip rectangles become canvas clips;
//  * a glow is the group drawn once more as a blurred shadow in the glow's colour (outward,
//    or inward for an inner glow), its blur the desktop's spread of the same glow.
//
// The canvas keeps its last frame. Each frame's lists are compared with the last frame's
// (drawChanges): the canvas rectangles the changed items covered then and cover now
// (canvas_reach.h) are cleared, and both lists are drawn again clipped to them, so a flame
// costs its own rectangle, and the items that reach none of them are not handed to the page at
// all. Every pixel inside them is drawn by the same items in the same
// order as in a whole frame, and the pixels outside are the last frame's, so the picture is
// the one a whole redraw makes. A new layout, a resize or changes over most of the canvas
// draw the frame whole.
//
// The canvas is a grid of tiles, each a canvas of its own on the page (page_runtime.js lays
// them out edge to edge): the browser copies and composes again only the tiles a frame drew
// on, so a flame's frame costs its own tile, not the whole screen. Every tile is handed only
// the items that reach it. On a slow phone a whole frame is drawn over a few frames: tiles one
// by one until the page has spent 12 ms on them; the rest come with the next frame (which the
// page asks for at once), so that no frame's task holds the phone up for long. A fast phone
// draws it in one.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "canvas_reach.h"
#include "platform/draw_list.h"
#include "platform/window_layout.h"

namespace lh::web {

// The list packed for the page: opcodes and their numbers, in drawing order.
struct PackedList {
    std::vector<float> numbers;
    std::vector<std::string> texts;
};

// Opcodes of the packed list (page_runtime.js reads the same numbers).
enum class PaintOp : int { Fill = 0, Stroke = 1, Text = 2, PushClip = 3, PopClip = 4, BeginGlow = 5, EndGlow = 6 };

// With `reach` (one rectangle per item, canvas pixels) and `within`, a fill, stroke or text
// that reaches none of the rectangles is left out: it leaves no paint in them, nor does its
// glow (its reach takes the glow in).
PackedList pack(const DrawList& list, const std::vector<Rect>* reach = nullptr,
                const std::vector<PixelRect>* within = nullptr);

class CanvasPainter {
public:
    // Draws the stage's list in the layout's stage rectangle and the overlay's over the whole
    // canvas (width by height pixels): only what changed since the last paint, or all of it.
    // The lists are kept as the frame shown. False when nothing changed and nothing was drawn.
    bool paint(DrawList stage, DrawList overlay, const WindowLayout& layout, int width, int height);
    // The stage's list shown last; the next frame's may be built from it (rebuildDrawList),
    // which leaves it all the next paint reads of it.
    DrawList& shownStage() { return shownStage_; }
    // The frame shown drawn again, whole (the same lists; the picture a whole frame makes).
    void paintAgainWhole(const WindowLayout& layout);
    // The next paint draws the whole canvas (it was resized, or its pixels are lost).
    void forget() { valid_ = false; }
    // Every paint draws the whole canvas (to measure the difference, or to compare pictures).
    void setAlwaysWhole(bool on) { alwaysWhole_ = on; }
    // Whole frames drawn over two frames (the default) or at once (comparing pictures,
    // measuring whole frames).
    void setSplitWhole(bool on) { split_ = on; }
    // Tiles of the last whole frame still to be drawn (the next paint draws them).
    bool pending() const { return std::find(pending_.begin(), pending_.end(), true) != pending_.end(); }
    // Draws those tiles now, with the frame shown.
    void drawPending(const WindowLayout& layout);
    // The tiles' size in canvas pixels (0: one tile, the whole canvas); the next paint is whole.
    void setTileSize(int size) {
        tileSize_ = size;
        valid_ = false;
    }

    // What the last paint drew: true with no rectangles when it drew the whole canvas.
    bool redrewWhole() const { return whole_; }
    const std::vector<PixelRect>& redrawn() const { return redrawn_; }
    long redrawnArea() const;

private:
    void drawLayers(const WindowLayout& l);
    // Draws the frame on each tile that `within` (canvas pixels) reaches, or on all of them.
    void drawTiles(const DrawList& stage, const DrawList& overlay, const std::vector<Rect>& stageReach,
                   const std::vector<Rect>& overlayReach, const WindowLayout& l);

    PackedList stage_;
    PackedList overlay_;
    // The last frame: its lists, where their items reached and where they were drawn.
    DrawList shownStage_, shownOverlay_;
    std::vector<Rect> stageReach_, overlayReach_;
    CanvasPlacement stageAt_, overlayAt_;
    int w_ = 0, h_ = 0;
    int tileSize_ = 0;
    bool split_ = true;
    std::vector<bool> pending_;  // per tile, row by row
    bool valid_ = false;
    bool alwaysWhole_ = false;
    bool whole_ = true;
    std::vector<PixelRect> redrawn_;
};

}  // namespace lh::web
