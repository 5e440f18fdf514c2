#include "level2.h"

namespace lh {

// Not built yet: no tables, so the shell shows the stand-in art and creates no level object.
LevelData level2Data() { return LevelData{.level = 2, .storeName = "Lanternhall_02"}; }

}  // namespace lh
