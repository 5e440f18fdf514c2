// Everything the game's code reaches for in the art, by name, for the validator.
#pragma once

#include "assets/validator.h"
#include "levels/registry.h"

namespace lh {

// The shell's screens, dialogs and sound, with the controls of each level.
art::Expectations shellArtNeeds(const LevelRegistry& levels = gameLevels());
// Everything: the shell and the levels that are built.
art::Expectations gameArtNeeds(const LevelRegistry& levels = gameLevels());

}  // namespace lh
