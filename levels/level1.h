// Level 1: its tables and its own puzzle, run by the level engine.
#pragma once

#include "engine/level_engine.h"

namespace lh {

LevelData level1Data();

class Level1 : public LevelEngine {
public:
    Level1(ClipPtr levelClip, ShellForLevels& shell) : LevelEngine(level1Data(), std::move(levelClip), shell) {}
};

}  // namespace lh
