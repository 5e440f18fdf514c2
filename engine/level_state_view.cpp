/*
 * Answers questions about a running level by reading straight through to the parts that hold the
 * state: the saved fields, the rooms, the drag, the inspect window and the journal. The view keeps
 * no copies, so a reference it returns shows later changes and must not outlive the level. The
 * test access drives the same parts, some calls going through the engine's own steps and others
 * writing the saved fields directly. Both are found from a shell level object by a cast.
 */
#include "level_state_view.h"

#include "level_engine.h"
#include "level_test_access.h"

namespace lh {

const LevelData& LevelStateView::tables() const { return level_.data(); }
const ClipPtr& LevelStateView::levelClip() const { return level_.levelClip(); }
int LevelStateView::roomFrame() const { return level_.progress_.fields().roomFrame; }
int LevelStateView::openShot() const { return level_.progress_.fields().openShot; }
int LevelStateView::openShotDepth() const { return level_.progress_.fields().openShotDepth; }
bool LevelStateView::innerViewOpen() const { return level_.rooms_.innerViewOpen(); }
const ClipPtr& LevelStateView::openShotClip() const { return level_.rooms_.openShotClip(); }
const std::vector<int>& LevelStateView::progressFlags() const { return level_.progress_.fields().progressFlags; }
const std::vector<int>& LevelStateView::takenFlags() const { return level_.progress_.fields().takenFlags; }
const std::vector<int>& LevelStateView::heldItems() const { return level_.progress_.fields().heldItems; }
const std::vector<int>& LevelStateView::zoomShotDone() const { return level_.progress_.fields().zoomShotDone; }
int LevelStateView::flag(int n) const { return level_.flag(n); }
bool LevelStateView::taken(int item) const { return level_.taken(item); }
bool LevelStateView::gameComplete() const { return level_.progress_.fields().gameComplete; }
int LevelStateView::score() const { return level_.progress_.fields().score; }
int LevelStateView::timeCount() const { return level_.progress_.fields().timeCount; }
bool LevelStateView::dragging() const { return level_.drag_.dragging(); }
int LevelStateView::slidingItem() const { return level_.drag_.slidingItem(); }
bool LevelStateView::inspectOpen() const { return level_.inspect_.isOpen(); }
const Journal& LevelStateView::journal() const { return level_.journal_; }
bool LevelStateView::journalUp() const { return level_.journalLayer_.up(); }
const JournalLayer& LevelStateView::journalLayer() const { return level_.journalLayer_; }
int LevelStateView::hintStep() const { return level_.hintStep(); }
nlohmann::json LevelStateView::dump() const { return level_.dump(); }

const LevelStateView* levelState(const LevelObject* level) {
    // The cast gives null for a null pointer as well as for a level of another class, so the one
    // test below covers both.
    const auto* engine = dynamic_cast<const LevelEngine*>(level);
    return engine ? &engine->stateView() : nullptr;
}

void LevelTestAccess::setStoredFlag(int f, int value) { level_.progress_.setStoredFlag(f, value); }
void LevelTestAccess::setFlag(int f) { level_.setFlag(f); }
// Taken flag and held list change together, because a saved game that holds an item whose taken
// flag is not 1 is refused on load. Arranging the icons is a separate call.
void LevelTestAccess::giveItem(int k) {
    level_.progress_.setTakenFlag(k, 1);
    level_.progress_.holdNewest(k);
}
void LevelTestAccess::setTakenFlag(int k, int value) { level_.progress_.setTakenFlag(k, value); }
void LevelTestAccess::setHeldItems(std::vector<int> items) { level_.progress_.setHeldItems(std::move(items)); }
void LevelTestAccess::arrangeInventory() { level_.inventory_.arrange(); }
void LevelTestAccess::unlockInput() { level_.unlockInput(); }
void LevelTestAccess::pressArrow(int num) { level_.rooms_.pressArrow(num); }
void LevelTestAccess::closeZoomShot() { level_.closeZoomShot(); }
void LevelTestAccess::useUpItem(int k) { level_.useUpItem(k); }
void LevelTestAccess::startDrag(const ClipPtr& icon, int k) { level_.drag_.start(icon, k); }

std::shared_ptr<KeyValueStore> LevelTestAccess::ownStore() const { return level_.progress_.store(); }
bool LevelTestAccess::loadSavedGame() { return level_.progress_.load(); }

// Lends the progress another store for one load. A refused load leaves the fields as they were, so
// the level goes on with the state it had.
bool LevelTestAccess::loadFrom(const std::shared_ptr<KeyValueStore>& store, bool saveBack) {
    auto own = level_.progress_.store();
    level_.progress_.useStore(store);
    const bool loaded = level_.progress_.load();
    // This must run while the lent store is still in place: save writes to whichever store the
    // progress has at that moment.
    if (loaded && saveBack) level_.save();
    level_.progress_.useStore(own);
    return loaded;
}

std::unique_ptr<LevelTestAccess> levelTestAccess(LevelObject* level) {
    auto* engine = dynamic_cast<LevelEngine*>(level);
    return engine ? std::make_unique<LevelTestAccess>(*engine) : nullptr;
}

}  // namespace lh
