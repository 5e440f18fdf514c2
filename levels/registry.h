// The game's levels, in the one level table (shell/level_registry.h).
#pragma once

#include "shell/level_registry.h"

namespace lh {

// Level 1 to 3, each with its tables, store, walkthrough setting and art file.
const LevelRegistry& gameLevels();

}  // namespace lh
