// The levels of a level table as the scripts read them (`lanternhall --list-levels`): one
// line a level, in order, with fields apart by one space:
//
//   NUMBER ART_FILE WALKTHROUGH_PAGE
//
// "1 level1.art walkthroughs/level1/index.html": the page is the level's walkthrough among
// the game's own pages (docs/ in the source tree), "-" for a level that has none. The scripts
// that write or check each level's documents go over these lines instead of naming levels.
#pragma once

#include <ostream>

#include "shell/level_registry.h"

namespace lh {

// Throws std::invalid_argument naming the level when a field is empty where it may not be or
// holds a space or a line break (the line could not be read back).
void printLevelList(const LevelRegistry& levels, std::ostream& out);

}  // namespace lh
