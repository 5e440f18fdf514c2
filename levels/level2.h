// Level 2: its tables and its own puzzle, run by the level engine.
#pragma once

#include "engine/level_engine.h"

namespace lh {

LevelData level2Data();

class Level2 : public LevelEngine {
public:
    Level2(ClipPtr levelClip, ShellForLevels& shell) : LevelEngine(level2Data(), std::move(levelClip), shell) {}
};

}  // namespace lh
