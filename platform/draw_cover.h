// A panel that hides what lies under it: the last opaque fill of a list (a close-up's panel, a
// screen's backdrop) and a rectangle of output pixels inside it. Within that rectangle every
// pixel is the panel's colour whatever was drawn before it, so a backend drawing there may
// start at the panel and pass over everything under it (the room behind a close-up).
#pragma once

#include <cstddef>
#include <optional>

#include "draw_list.h"

namespace lh {

struct Cover {
    size_t item = 0;  // the fill
    Rect inside;      // output pixels, whole numbers, that it paints alone
};

// The list placed as a backend places it (its units scaled by (sx, sy) and moved to (x, y));
// `margin` output pixels along the outline are left out (where its edge is soft). Only fills
// outside any glow count, and only those hiding at least `least` square output pixels.
std::optional<Cover> findCover(const DrawList& list, double x, double y, double sx, double sy, double margin,
                               double least);

}  // namespace lh
