#include "game.h"

namespace lh {

// No level is built yet: the game screen shows the level's stand-in art.
LevelFactory gameLevels() { return {}; }

}  // namespace lh
