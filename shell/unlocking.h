// Which of the locked levels are open in this run, and the unlock dialog on the level-select
// screen that opens them: a level that starts locked opens through the dialog and stays open
// until the application ends (never stored).
#pragma once

#include <memory>
#include <vector>

#include "level_registry.h"
#include "platform/clip.h"
#include "platform/scheduler.h"

namespace lh {

class GameShell;

class Unlocking {
public:
    Unlocking(GameShell& shell, Scheduler& scheduler, const LevelRegistry& levels);
    ~Unlocking();
    Unlocking(const Unlocking&) = delete;
    Unlocking& operator=(const Unlocking&) = delete;

    // Whether level n is open (std::out_of_range for a level not registered).
    bool unlocked(int n) const { return unlocked_.at(index(n)); }
    void unlock(int n) { unlocked_.at(index(n)) = true; }
    // The dialog for the level chosen on the level-select screen.
    void showDialog();
    // The level select's note of the rooms still locked.
    void showLockNote();

private:
    void accepted();
    void declined();
    ClipPtr rootChild(const char* name) const;
    static std::size_t index(int n) { return n >= 1 ? static_cast<std::size_t>(n - 1) : SIZE_MAX; }

    GameShell& shell_;
    Scheduler& scheduler_;
    const LevelRegistry& levels_;
    std::vector<bool> unlocked_;  // per registered level, in its order
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lh
