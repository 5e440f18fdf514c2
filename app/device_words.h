// The game's words for the device it is played on and the adverts it has. The art says "Tap",
// as on a phone, and promises a short video before a locked room opens; played with a mouse
// the instructions say "Click", and where no advert network runs no video is promised.
#pragma once

#include "platform/library.h"

namespace lh {

// The instructions symbol's lines that begin "Tap " begin "Click " instead.
void wordInstructionsForMouse(Library& art);

// The level-select screen and the unlock dialog say the room opens when asked, not after a
// video (with no advert network the unlock dialog's yes opens it at once).
void wordUnlockingWithoutVideo(Library& art);

}  // namespace lh
