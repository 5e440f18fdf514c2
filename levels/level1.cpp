#include "level1.h"

namespace lh {

// Not built yet: no tables, so the shell shows the stand-in art and creates no level object.
LevelData level1Data() { return LevelData{.level = 1, .storeName = "Lanternhall_01"}; }

}  // namespace lh
