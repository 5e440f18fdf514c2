/*
 * Turns an entry of the level table into a running level: the entry's tables are built once,
 * completed with its number, store, use rules and hint steps, then moved into the engine together
 * with the level clip.
 */
#include "level_entry.h"

#include <algorithm>

#include "level_engine.h"
#include "use_rules.h"

namespace lh {

LevelData levelTables(const LevelEntry& level) {
    LevelData data = level.tables ? level.tables() : LevelData{};
    data.level = level.number;
    data.storeName = level.storeName;
    data.useRules = useRulesOf(data);
    data.hintSteps = parseHintSteps(level.walkthroughSteps, "level " + std::to_string(level.number) + "'s walkthrough steps",
                                    data.flagCount, data.itemCount);
    // Which of a step's flags each item it uses up sets, by the item's use rule.
    for (HintStep& step : data.hintSteps)
        for (int k : step.uses) {
            // Stays 0 when none of the item's targets sets a flag of this step, so useFlags keeps
            // one entry for each entry of uses, at the same position.
            int flag = 0;
            if (k < static_cast<int>(data.useRules.size()))
                for (const UseTarget& t : data.useRules[static_cast<std::size_t>(k)].targets)
                    if (std::find(step.flags.begin(), step.flags.end(), t.flag) != step.flags.end()) flag = t.flag;
            step.useFlags.push_back(flag);
        }
    return data;
}

std::shared_ptr<LevelObject> buildLevelEngine(const LevelEntry& level, ClipPtr levelClip, ShellForLevels& shell) {
    LevelData data = levelTables(level);
    if (!data.itemCount) return nullptr;
    return std::make_shared<LevelEngine>(std::move(data), std::move(levelClip), shell);
}

}  // namespace lh
