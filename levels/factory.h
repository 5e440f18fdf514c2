// The shell's way of making a level object for level n.
#pragma once

#include "shell/level_object.h"

namespace lh {

// Creates Level1, Level2 or Level3 on its clip; none for a level whose tables are not there.
LevelFactory levelFactory();

}  // namespace lh
