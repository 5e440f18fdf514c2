/*
 * Backs Game's default levels argument with the result of levelFactory().
 */
#include "game.h"
#include "levels/factory.h"

namespace lh {

LevelFactory gameLevels() { return levelFactory(); }

}  // namespace lh
