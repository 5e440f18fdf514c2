/*
 * Checks a level table from first entry to last and throws std::invalid_argument at the first
 * broken rule, naming the entry; an empty table passes.
 */
#include "level_registry.h"

#include <set>
#include <stdexcept>

namespace lh {

void checkRegistry(const LevelRegistry& levels) {
    std::set<std::string> stores, settings;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelEntry& e = levels[i];
        const std::string where = "level table, entry " + std::to_string(i + 1) + ": ";
        // Numbers follow position from 1: the entry at index 2 must be numbered 3.
        if (e.number != static_cast<int>(i + 1))
            throw std::invalid_argument(where + "numbered " + std::to_string(e.number) + ", not " + std::to_string(i + 1));
        if (!e.build) throw std::invalid_argument(where + "no way to build the level");
        // insert().second is false for a repeated name. Store names and settings have separate
        // sets, so one may equal the other.
        if (e.storeName.empty() || !stores.insert(e.storeName).second)
            throw std::invalid_argument(where + "store name '" + e.storeName + "' is empty or taken");
        if (e.walkthroughSetting.empty() || !settings.insert(e.walkthroughSetting).second)
            throw std::invalid_argument(where + "walkthrough setting '" + e.walkthroughSetting + "' is empty or taken");
    }
}

}  // namespace lh
