#include "level3.h"

namespace lh {

// Not built yet: no tables, so the shell shows the stand-in art and creates no level object.
LevelData level3Data() { return LevelData{.level = 3, .storeName = "Lanternhall_03"}; }

}  // namespace lh
