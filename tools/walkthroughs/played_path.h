// A play-through script run on the headless game, with what each of its lines did to the
// level: items that came into the inventory or left it, progress flags that became 1. The
// walkthrough pages and the dependency charts read a level's path through this, so they
// follow the game itself rather than a reading of the script.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/runner/script.h"
#include "engine/level_data.h"
#include "shell/level_registry.h"

namespace lh::docs {

struct PlayedLine {
    runner::Command command;
    std::vector<int> taken;   // items that came into the inventory
    std::vector<int> usedUp;  // items that left it
    std::vector<int> flags;   // progress flags that became 1, in flag order
    bool complete = false;    // the level's complete page is up after this line
    int frameAfter = 0;       // tap-clip: the frame its clip shows afterwards (a dial's face)
};

struct PlayedPath {
    int level = 0;            // the level the script plays (the last one it opened)
    std::vector<PlayedLine> lines;
    bool complete() const { return !lines.empty() && lines.back().complete; }
};

// Plays the script on a fresh game (saves in a scratch folder, removed afterwards). Throws
// std::runtime_error saying "file:line: why" for a bad line or a failed step.
PlayedPath playScript(const std::filesystem::path& script);
// The same on a game of other levels, with the art of `assetDir` (a test's own level).
PlayedPath playScript(const std::filesystem::path& script, const std::filesystem::path& assetDir,
                      const LevelRegistry& levels);

// The tables of level n of the game's level table, or of the one given.
LevelData tablesOf(int n);
LevelData tablesOf(int n, const LevelRegistry& levels);

}  // namespace lh::docs
