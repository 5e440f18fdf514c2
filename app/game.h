// The whole game put together: the art, the clock, the stage and the shell, on whatever
// device services the backend gives. Used by the desktop program, the scripted runner and
// the tests alike.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/library.h"
#include "platform/scheduler.h"
#include "platform/stage.h"
#include "levels/registry.h"
#include "save_notice.h"
#include "shell/game_shell.h"

namespace lh {

// Loads every art file of the folder; throws lh::art::ArtError naming file and line.
Library loadArt(const std::filesystem::path& assetDir);
// The folder holding art/ and sounds/: the one the program found at start (asset_dir.h),
// else the source tree the build was made from, where the program knows it (source_tree.h).
std::filesystem::path defaultAssetDir();

class Game {
public:
    // The clock is the caller's, so services that wait on it can be made before the game.
    Game(Library library, Scheduler& scheduler, Services services, Settings settings,
         LevelRegistry levels = gameLevels());
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Places the shell on the stage: the loader screen starts, and the stores' notices show
    // over it from then on.
    void start();

    const Library& library() const { return library_; }
    Scheduler& scheduler() { return scheduler_; }
    const Scheduler& scheduler() const { return scheduler_; }
    Stage& stage() { return stage_; }
    GameShell& shell() { return shell_; }

private:
    Library library_;
    Scheduler& scheduler_;
    Stage stage_;
    GameShell shell_;
    StoreProvider& stores_;
    SaveNotice saveNotice_;
};

}  // namespace lh
