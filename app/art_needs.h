// Everything the game's code reaches for in the art, by name, for the validator.
#pragma once

#include "assets/validator.h"

namespace lh {

// The shell's screens, dialogs and sound.
art::Expectations shellArtNeeds();
// Everything: the shell and the levels that are built.
art::Expectations gameArtNeeds();

}  // namespace lh
