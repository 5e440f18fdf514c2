// The parts of one running level, each keeping its own state: the saved progress, the room
// views and zoom shots, the inventory, the inspect window, drag and drop, the remarks and the
// controls beside the rooms (home, hint, network). The level engine (level_engine.h) owns them
// and is their controller; each part reaches the others through this.
#pragma once

namespace lh {

class LevelContext;
class LevelEngine;
class SavedProgress;
class Rooms;
class Inventory;
class InspectWindow;
class DragDrop;
class Remarks;
class LevelControls;

struct LevelParts {
    LevelContext& level;
    LevelEngine& engine;  // the controller, and the zoom shots' host
    SavedProgress& progress;
    Rooms& rooms;
    Inventory& inventory;
    InspectWindow& inspect;
    DragDrop& drag;
    Remarks& remarks;
    LevelControls& controls;
};

}  // namespace lh
