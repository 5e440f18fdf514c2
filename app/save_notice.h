// The notice over the top of the stage that tells the player a save did not reach the disk,
// a saved game was kept aside, or nothing can be saved at all: what was lost or kept aside, and
// where. It stands for a few seconds (several in turn, one after another) and takes no input:
// a tap goes through it to whatever lies under it. The root clip's `saveNotice` holds its two
// lines, `what` and `where`.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "platform/clip.h"
#include "platform/scheduler.h"
#include "platform/services/store.h"
#include "shell/level_registry.h"

namespace lh {

class SaveNotice {
public:
    static constexpr std::int64_t kShownMs = 8000;

    // `root` gives the root clip as it is now (none before the game has started).
    SaveNotice(Scheduler& scheduler, const LevelRegistry& levels, std::function<ClipPtr()> root)
        : scheduler_(scheduler), levels_(levels), root_(std::move(root)) {}

    void show(const StoreNotice& notice);

    // The notice's two lines, in the player's words.
    static std::string whatOf(const StoreNotice& notice, const LevelRegistry& levels);
    static std::string whereOf(const StoreNotice& notice);

private:
    struct Words {
        std::string what, where;
        bool operator==(const Words&) const = default;
    };
    void showNext();

    Scheduler& scheduler_;
    const LevelRegistry& levels_;
    std::function<ClipPtr()> root_;
    std::deque<Words> waiting_;
    bool onShow_ = false;
    Words shown_;
};

}  // namespace lh
