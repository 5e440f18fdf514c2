// The one list of the game's levels. A further level is a row here, its tables
// (levels/levelN.cpp), its art file (assets/art, from tools/artgen) and, in the shell's art,
// its button "L{n}" and a frame "a{n}" of the level holder with its level clip "MainGameMc{n}".
#include "registry.h"

#include "engine/level_entry.h"
#include "level1.h"
#include "level2.h"
#include "level3.h"
#include "walkthrough_step_tables.h"

namespace lh {

const LevelRegistry& gameLevels() {
    static const LevelRegistry levels = {
        {.number = 1,
         .tables = level1Data,
         .storeName = "Lanternhall_01",
         .walkthroughSetting = "walkthrough_url_1",
         .walkthroughPage = "walkthroughs/level1/index.html",
         .walkthroughSteps = walkthroughStepTable(1),
         .artFile = "level1.art",
         .unlock = Unlock::Open,
         .build = buildLevelEngine},
        {.number = 2,
         .tables = level2Data,
         .storeName = "Lanternhall_02",
         .walkthroughSetting = "walkthrough_url_2",
         .walkthroughPage = "walkthroughs/level2/index.html",
         .walkthroughSteps = walkthroughStepTable(2),
         .artFile = "level2.art",
         .unlock = Unlock::AfterVideo,
         .build = buildLevelEngine},
        {.number = 3,
         .tables = level3Data,
         .storeName = "Lanternhall_03",
         .walkthroughSetting = "walkthrough_url_3",
         .walkthroughPage = "walkthroughs/level3/index.html",
         .walkthroughSteps = walkthroughStepTable(3),
         .artFile = "level3.art",
         .unlock = Unlock::AtOnce,
         .build = buildLevelEngine},
    };
    return levels;
}

}  // namespace lh
