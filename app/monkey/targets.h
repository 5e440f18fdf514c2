// What the monkey's finger can reach on the stage: the clips that would take an event at
// their centre, as a player sees them.
#pragma once

#include <vector>

#include "platform/stage.h"

namespace lh::monkey {

Point centre(const Clip& clip);

// Visible clips answering `e` that would take it at their centre (nothing else lies on top),
// or, with `name`, the visible clips of that name whose centre is on the stage. Input
// switches count as the stage counts them: while a dialog is up only its own clips are
// reached, whatever the game's input lock says.
std::vector<ClipPtr> reachable(const Stage& stage, PointerEvent e, const char* name = nullptr);

}  // namespace lh::monkey
