// Where the stage and the adverts sit in the window.
//
// Adverts are laid out in overlay units: the window's pixels divided by the scale at which
// the whole 800 by 480 stage would fit it. So the overlay's frame is 800 by 480 units or
// larger in one direction, and a banner 50 units tall is a strip of the same share of the
// window at any size.
//
// The stage keeps its shape: it is scaled to the largest whole-pixel rectangle of its aspect
// that fits what the window leaves once the overlay's strips (a banner's) are kept free, and
// centred there; the rest of the window stays empty (letterboxed). Nothing of the stage is
// drawn outside its rectangle, and pointer input maps through the same placement.
#pragma once

#include "platform/geometry.h"

namespace lh {

// Strips of the window's top and bottom edges, in overlay units, that the stage leaves free.
struct Strips {
    double top = 0;
    double bottom = 0;
};

struct WindowLayout {
    Rect stage;       // the stage's rectangle, in window pixels (whole pixels)
    double unit = 1;  // window pixels per overlay unit
    double frameWidth = 800, frameHeight = 480;  // the window in overlay units

    Point toStage(Point window) const;
    Point fromStage(Point stage) const;
    Point toOverlay(Point window) const { return {window.x / unit, window.y / unit}; }
    // The same layout for an output k times the size (a supersampled frame).
    WindowLayout scaled(double k) const;
};

WindowLayout layOutWindow(int width, int height, Strips reserved = {});

}  // namespace lh
