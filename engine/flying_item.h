// The flying item (the level's "called" clip) and the places it goes, in the level clip's
// coordinates: it carries a picked-up item into the inventory and a dragged item under the
// finger, and waits off stage, right of it, while nothing flies.
#pragma once

#include "platform/geometry.h"

namespace lh {

// Where a picked-up item flies to: the inventory panel's opening.
inline constexpr Point kInventoryOpening{735, 95};
// Off stage once a flight into the inventory has arrived ...
inline constexpr Point kParkedAfterFlight{1000, 800};
// ... and once a drag is over, cancelled or dropped (level with the stage's top).
inline constexpr Point kParkedAfterDrag{1000, 0};

}  // namespace lh
