// What a running level shows of its state to the runner's dump, the developer tools and the
// tests: read only, and the same whatever parts the engine keeps it in. levelState() finds it
// behind a level object of the shell's; a level not run by this engine has none.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "level_data.h"
#include "platform/clip.h"
#include "shell/level_object.h"

namespace lh {

class Journal;
class JournalLayer;
class LevelEngine;

class LevelStateView {
public:
    explicit LevelStateView(const LevelEngine& level) : level_(level) {}
    LevelStateView(const LevelStateView&) = delete;
    LevelStateView& operator=(const LevelStateView&) = delete;

    const LevelData& tables() const;
    const ClipPtr& levelClip() const;       // the level's own clip (MainGameMc1 ..)
    int roomFrame() const;                  // the level clip's frame of the room view, 2..4
    int openShot() const;                   // the zoom shot open, 0 for none
    int openShotDepth() const;              // its place among its room's children
    bool innerViewOpen() const;             // a view inside the open zoom shot is up
    const ClipPtr& openShotClip() const;    // the open zoom shot's clip, if one is open
    const std::vector<int>& progressFlags() const;  // [n]
    const std::vector<int>& takenFlags() const;     // [k]
    const std::vector<int>& heldItems() const;      // newest first
    const std::vector<int>& zoomShotDone() const;   // [n]
    int flag(int n) const;
    bool taken(int item) const;
    bool gameComplete() const;
    int score() const;
    int timeCount() const;
    bool dragging() const;
    int slidingItem() const;                // the item sliding back to its slot, 0 for none
    bool inspectOpen() const;               // a press on an icon opened its close-up
    const Journal& journal() const;         // the clue journal's entries (journal.h)
    bool journalUp() const;                 // the journal's layer is open over the room
    const JournalLayer& journalLayer() const;  // its page and the entry each cell shows
    // The walkthrough step the hint opens now: the one the player stands before.
    int hintStep() const;
    // The state under the runner's dump keys.
    nlohmann::json dump() const;

private:
    const LevelEngine& level_;
};

// The view of a level object's state; null for none, or for a level the engine does not run.
const LevelStateView* levelState(const LevelObject* level);
inline const LevelStateView* levelState(const std::shared_ptr<LevelObject>& level) { return levelState(level.get()); }

}  // namespace lh
