// The instructions in the words of the device the game is played on. The art says "Tap", as
// on a phone; played with a mouse, the window's instructions say "Click".
#pragma once

#include "platform/library.h"

namespace lh {

// The instructions symbol's lines that begin "Tap " begin "Click " instead.
void wordInstructionsForMouse(Library& art);

}  // namespace lh
