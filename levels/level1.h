// Level 1: its tables and its own puzzle, run by the level engine.
#pragma once

#include "engine/level_engine.h"

namespace lh {

// The level's tables; its number and store come from the level table (registry.h).
LevelData level1Data();

}  // namespace lh
