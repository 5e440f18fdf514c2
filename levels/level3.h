// Level 3: its tables and its own puzzle, run by the level engine.
#pragma once

#include "engine/level_engine.h"

namespace lh {

LevelData level3Data();

class Level3 : public LevelEngine {
public:
    Level3(ClipPtr levelClip, ShellForLevels& shell) : LevelEngine(level3Data(), std::move(levelClip), shell) {}
};

}  // namespace lh
