// What tests may do to a running level beyond a player's input: give it the flags and items
// it starts from, as if played so far, and read a store other than its own through the
// level's check of a saved game. Nothing in the game uses it.
#pragma once

#include <memory>
#include <vector>

#include "platform/clip.h"
#include "platform/services/store.h"
#include "shell/level_object.h"

namespace lh {

class LevelEngine;

class LevelTestAccess {
public:
    explicit LevelTestAccess(LevelEngine& level) : level_(level) {}

    // Sets progress flag f to 0 or 1 as a store would, waking nothing.
    void setStoredFlag(int f, int value);
    // Sets flag f as play does: a puzzle shown that waits on it wakes.
    void setFlag(int f);
    // Item k picked up and held (newest first); the inventory is arranged afterwards.
    void giveItem(int k);
    // Sets what a store could hold whatever play allows: item k's taken flag, the held items.
    void setTakenFlag(int k, int value);
    void setHeldItems(std::vector<int> items);
    void arrangeInventory();
    void unlockInput();
    // The engine's own steps, called straight, as the engine's tests drive them.
    void pressArrow(int num);  // 1 right, 2 left, 3 up, 4 down
    void closeZoomShot();
    void useUpItem(int k);
    void startDrag(const ClipPtr& icon, int k);
    // Reads `store` as the level reads its own saved game (and, with `saveBack`, saves what
    // it accepted there again); the level's own store is left as it was.
    // The level's own store, and its reading of the saved game there (false when refused).
    std::shared_ptr<KeyValueStore> ownStore() const;
    bool loadSavedGame();
    bool loadFrom(const std::shared_ptr<KeyValueStore>& store, bool saveBack = false);

private:
    LevelEngine& level_;
};

// Null for no level, or one the engine does not run.
std::unique_ptr<LevelTestAccess> levelTestAccess(LevelObject* level);
inline std::unique_ptr<LevelTestAccess> levelTestAccess(const std::shared_ptr<LevelObject>& level) {
    return levelTestAccess(level.get());
}

}  // namespace lh
