/*
 * Hands the shell a function that turns a level number into its level object, checking that
 * level's item count at each call.
 */
#include "factory.h"

#include "level1.h"
#include "level2.h"
#include "level3.h"

namespace lh {

LevelFactory levelFactory() {
    return [](int n, ClipPtr clip, ShellForLevels& shell) -> std::shared_ptr<LevelObject> {
        switch (n) {
        case 1: if (level1Data().itemCount) return std::make_shared<Level1>(std::move(clip), shell); break;
        case 2: if (level2Data().itemCount) return std::make_shared<Level2>(std::move(clip), shell); break;
        case 3: if (level3Data().itemCount) return std::make_shared<Level3>(std::move(clip), shell); break;
        default: break;
        }
        // Reached for a number outside 1 to 3, or through the break when itemCount is 0.
        return nullptr;
    };
}

}  // namespace lh
