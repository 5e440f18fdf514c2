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
#pragma once

#include <string>
#include <vector>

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

PackedList pack(const DrawList& list);

class CanvasPainter {
public:
    // Clears the canvas, draws the stage's list in the layout's stage rectangle and the
    // overlay's over the whole canvas.
    void paint(const DrawList& stage, const DrawList& overlay, const WindowLayout& layout);

private:
    PackedList stage_;
    PackedList overlay_;
};

}  // namespace lh::web
