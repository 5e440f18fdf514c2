// The parts of one running level, each keeping its own state: the saved progress, the room
// views and zoom shots, the inventory, the inspect window, drag and drop, the remarks and the
// controls beside the rooms (home, hint, network), the clue journal and its layer. The level engine (level_engine.h) owns them
// and is their controller; each part reaches the others through this.
#pragma once

#include "zoomshots/zoom_host.h"

namespace lh {

class LevelContext;
class SavedProgress;
class Rooms;
class Inventory;
class InspectWindow;
class DragDrop;
class Remarks;
class LevelControls;
class Journal;
class JournalLayer;

// What the parts ask of the level's controller, which is also the zoom shots' host.
class LevelController : public zs::ZoomHost {
public:
    virtual void save() = 0;
    // The level clip's frame actions: the intro page, the three room views, the complete page.
    virtual void attachLevelActions() = 0;
    // The walkthrough step the hint opens now: the one the player stands before (hint_steps.h).
    virtual int hintStep() const = 0;
};

struct LevelParts {
    LevelContext& level;
    LevelController& engine;
    SavedProgress& progress;
    Rooms& rooms;
    Inventory& inventory;
    InspectWindow& inspect;
    DragDrop& drag;
    Remarks& remarks;
    LevelControls& controls;
    Journal& journal;
    JournalLayer& journalLayer;
};

}  // namespace lh
