#include "level_entry.h"

#include "use_rules.h"

namespace lh {

LevelData levelTables(const LevelEntry& level) {
    LevelData data = level.tables ? level.tables() : LevelData{};
    data.level = level.number;
    data.storeName = level.storeName;
    data.useRules = useRulesOf(data);
    data.hintSteps = parseHintSteps(level.walkthroughSteps, "level " + std::to_string(level.number) + "'s walkthrough steps",
                                    data.flagCount, data.itemCount);
    return data;
}

std::shared_ptr<LevelObject> buildLevelEngine(const LevelEntry& level, ClipPtr levelClip, ShellForLevels& shell) {
    LevelData data = levelTables(level);
    if (!data.itemCount) return nullptr;
    return std::make_shared<LevelEngine>(std::move(data), std::move(levelClip), shell);
}

}  // namespace lh
