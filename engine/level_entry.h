// What the engine does with an entry of the level table (shell/level_registry.h): it reads
// the level's tables and runs them.
#pragma once

#include <memory>

#include "level_data.h"
#include "platform/clip.h"
#include "shell/level_object.h"
#include "shell/shell_for_levels.h"
#include "shell/level_registry.h"

namespace lh {

// The level's tables, once, with the level's number and store from its entry, each item's
// use rule derived from the places that take it (useRulesOf, which throws where those
// cannot make one) and its walkthrough's steps (parseHintSteps, which throws on a bad table).
LevelData levelTables(const LevelEntry& level);

// The `build` of a level run by the engine: its tables on its level clip, or none while the
// tables are empty (no items).
std::shared_ptr<LevelObject> buildLevelEngine(const LevelEntry& level, ClipPtr levelClip, ShellForLevels& shell);

}  // namespace lh
