// The levels of the game, in one table. Everything that differs from one level to the next
// outside its own tables is a field here, and everything that goes through the levels (the
// level-select buttons, the level objects kept, the unlock flags, the walkthrough settings,
// the runner's dump of the stores, the monkey's checks, the art checks) loops over it.
// The game's table is levels/registry.cpp; the engine tests register their test level the
// same way.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clip.h"

namespace lh {

class LevelObject;
class ShellForLevels;
struct LevelData;  // a level's tables (engine/level_data.h); the shell only hands them on

// How a level that starts locked opens when the player agrees to the rewarded video.
enum class Unlock {
    Open,        // never locked
    AfterVideo,  // the video starts with the input locked; a second later the level opens
    AtOnce,      // the level opens at once, then the video starts
};

struct LevelEntry {
    // 1, 2, ...: the level's button "L{n}" on the level-select screen, its frame "a{n}" of
    // the level holder and its level clip "MainGameMc{n}" there.
    int number = 0;
    LevelData (*tables)() = nullptr;
    std::string storeName;           // its saved game's store
    std::string walkthroughSetting;  // the settings key of its walkthrough address
    // Its walkthrough page among the game's own pages ("walkthroughs/level1/index.html"),
    // opened when the settings name no address, and the table of what each step of the page
    // leaves done (the page's steps.txt; empty: the page opens at its top).
    std::string walkthroughPage;
    std::string walkthroughSteps;
    std::string artFile;             // its art, in the art folder
    Unlock unlock = Unlock::Open;
    // Builds the level object on its level clip; none while the level's tables are empty.
    std::function<std::shared_ptr<LevelObject>(const LevelEntry& level, ClipPtr levelClip, ShellForLevels& shell)> build;
};

// The levels in order: entry i is level i + 1.
using LevelRegistry = std::vector<LevelEntry>;

// The entry of level n, or none.
inline const LevelEntry* findLevel(const LevelRegistry& levels, int n) {
    if (n < 1 || static_cast<std::size_t>(n) > levels.size()) return nullptr;
    return &levels[static_cast<std::size_t>(n - 1)];
}

// Throws std::invalid_argument saying what is wrong when the levels are not numbered 1, 2, ...
// in order, or two share a store or a walkthrough setting.
void checkRegistry(const LevelRegistry& levels);

}  // namespace lh
