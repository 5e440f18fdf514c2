#include "level_state_view.h"

#include "level_engine.h"
#include "level_test_access.h"

namespace lh {

const LevelData& LevelStateView::tables() const { return level_.data(); }
const ClipPtr& LevelStateView::levelClip() const { return level_.levelClip(); }
int LevelStateView::roomFrame() const { return level_.roomFrame; }
int LevelStateView::openShot() const { return level_.openShot; }
int LevelStateView::openShotDepth() const { return level_.openShotDepth; }
bool LevelStateView::innerViewOpen() const { return level_.downArrowClip != nullptr; }
const std::vector<int>& LevelStateView::progressFlags() const { return level_.progressFlags; }
const std::vector<int>& LevelStateView::takenFlags() const { return level_.takenFlags; }
const std::vector<int>& LevelStateView::heldItems() const { return level_.heldItems; }
const std::vector<int>& LevelStateView::zoomShotDone() const { return level_.zoomShotDone; }
int LevelStateView::flag(int n) const { return level_.flag(n); }
bool LevelStateView::taken(int item) const { return level_.taken(item); }
bool LevelStateView::gameComplete() const { return level_.gameComplete; }
int LevelStateView::score() const { return level_.score; }
int LevelStateView::timeCount() const { return level_.timeCount; }
bool LevelStateView::dragging() const { return level_.dragging; }
int LevelStateView::slidingItem() const { return level_.slidingItem; }
bool LevelStateView::inspectOpen() const { return level_.inspectOpen; }
int LevelStateView::hintStep() const { return level_.hintStep(); }
nlohmann::json LevelStateView::dump() const { return level_.dump(); }

const LevelStateView* levelState(const LevelObject* level) {
    const auto* engine = dynamic_cast<const LevelEngine*>(level);
    return engine ? &engine->stateView() : nullptr;
}

void LevelTestAccess::setStoredFlag(int f, int value) { level_.progressFlags.at(f) = value; }
void LevelTestAccess::setFlag(int f) { level_.setFlag(f); }
void LevelTestAccess::giveItem(int k) {
    level_.takenFlags.at(k) = 1;
    level_.heldItems.insert(level_.heldItems.begin(), k);
}
void LevelTestAccess::setTakenFlag(int k, int value) { level_.takenFlags.at(k) = value; }
void LevelTestAccess::setHeldItems(std::vector<int> items) { level_.heldItems = std::move(items); }
void LevelTestAccess::arrangeInventory() { level_.arrangeInventory(); }
void LevelTestAccess::unlockInput() { level_.unlockInput(); }
void LevelTestAccess::pressArrow(int num) { level_.onArrowTapped(num); }
void LevelTestAccess::closeZoomShot() { level_.closeZoomShot(); }
void LevelTestAccess::useUpItem(int k) { level_.useUpItem(k); }
void LevelTestAccess::startDrag(const ClipPtr& icon, int k) { level_.startDrag(icon, k); }

std::shared_ptr<KeyValueStore> LevelTestAccess::ownStore() const { return level_.levelStore; }
bool LevelTestAccess::loadSavedGame() { return level_.loadSavedGame(); }

bool LevelTestAccess::loadFrom(const std::shared_ptr<KeyValueStore>& store, bool saveBack) {
    auto own = level_.levelStore;
    level_.levelStore = store;
    const bool loaded = level_.loadSavedGame();
    if (loaded && saveBack) level_.save();
    level_.levelStore = own;
    return loaded;
}

std::unique_ptr<LevelTestAccess> levelTestAccess(LevelObject* level) {
    auto* engine = dynamic_cast<LevelEngine*>(level);
    return engine ? std::make_unique<LevelTestAccess>(*engine) : nullptr;
}

}  // namespace lh
