// Something a backend shows over the stage (the simulated adverts). It draws in overlay
// units over the whole window (see WindowLayout) after the stage's own list, sees pointer
// input and the back key first, and can keep strips of the window free of the stage.
#pragma once

#include <cstdint>

#include "platform/draw_list.h"
#include "platform/geometry.h"
#include "platform/window_layout.h"

namespace lh {

class Overlay {
public:
    virtual ~Overlay() = default;
    // The window's size in overlay units: what the overlay shows is laid out in it. Points
    // given to the overlay are in the same units.
    virtual void setFrame(double width, double height) = 0;
    // The strips at the window's edges that must stay free of the stage (a banner's).
    virtual Strips reserved() const = 0;
    // Appends what is on show now.
    virtual void draw(DrawList& list) const = 0;
    // Changes whenever what draw() gives changes, so the window knows to draw again.
    virtual std::uint64_t version() const = 0;
    // A press; true when the overlay took it and the stage must not see it.
    virtual bool pointerDown(Point p) = 0;
    // The release of a press the overlay took (the stage gets the release of its own presses).
    virtual bool pointerUp(Point p) = 0;
    // Whether the pointer is over something of the overlay that acts as a button.
    virtual bool buttonAt(Point p) const = 0;
    // Whether the overlay covers the point (the stage's own button look does not show through).
    virtual bool covers(Point p) const = 0;
    // The back key; true when the overlay took it.
    virtual bool back() = 0;
    // The device has a network connection, or has lost it (the backend tells it of each change).
    virtual void setOnline(bool) {}
};

}  // namespace lh
