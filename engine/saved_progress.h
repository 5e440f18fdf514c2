// The level's saved progress: the fields its store keeps (save_keys.h names the keys), the
// clue journal's entries (journal.h, kept by the journal and saved, loaded and reset here), the
// store itself, and the rules for reading a saved game back (a store that play could not have
// made is set aside, and the level keeps what it had).
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "level_data.h"
#include "save_keys.h"
#include "platform/services/store.h"

namespace lh {

class Journal;
class LevelContext;

// A new game counts down from eight minutes, and starts over from there.
inline constexpr int kTimeCountStart = 480;

// What a level's store keeps.
struct SavedFields {
    int roomFrame = 2;                                // the level clip's frame, 2..4
    bool playStarted = false;
    bool gameComplete = false;
    int score = 0;
    int timeCount = kTimeCountStart;
    int openShot = 0;                                 // zoom shot n open, 0 for none
    int openShotDepth = 0;                            // its place among the room's children
    std::vector<std::vector<int>> arrowShown;         // [f][i], rows 2..4
    std::vector<int> zoomShotDone;                    // [n]
    std::vector<std::vector<int>> zoomShotCompletion; // [n][j]
    std::vector<int> progressFlags;                   // [n]
    std::vector<int> takenFlags;                      // [k]: the one copy's taken flag
    std::vector<int> heldItems;                       // newest first, from 0
    // Kept only so the store's layout stays whole: nothing in play reads them.
    int sameCount = 0;
    bool sameHit = false;
    bool finalKey = false;
};

class SavedProgress {
public:
    SavedProgress(const LevelContext& level, Journal& journal);

    const SavedFields& fields() const { return saved_; }
    int flag(int n) const;
    bool taken(int item) const;
    bool holds(int item) const;
    // Zoom shot n's completion list as it stands (completionOf, level_data.h).
    std::vector<int> completionValues(int n) const;

    // ---- what play changes
    void setRoomFrame(int frame) { saved_.roomFrame = frame; }
    void setOpenShot(int n, int depth);  // the zoom shot opened, or 0 and 0 when closed
    void leaveOpenShot() { saved_.openShot = 0; }  // a room turn: its place stays noted
    void markPlayStarted() { saved_.playStarted = true; }
    void addScore(int points) { saved_.score += points; }
    // One second off the clock; at 0 it starts over (true then).
    bool countDown();
    void restartTimeCount() { saved_.timeCount = kTimeCountStart; }
    // Sets flag n to 1; false when it was set already or is not a flag of the level.
    bool setFlag(int n);
    void setStoredFlag(int n, int value) { saved_.progressFlags.at(n) = value; }
    void markZoomShotDone(int n);
    void markTaken(int item);
    void setTakenFlag(int item, int value) { saved_.takenFlags.at(item) = value; }
    void holdNewest(int item);
    void letGo(int item);  // no longer held
    void setHeldItems(std::vector<int> items) { saved_.heldItems = std::move(items); }

    // ---- the store
    const std::shared_ptr<KeyValueStore>& store() const { return store_; }
    void useStore(std::shared_ptr<KeyValueStore> store) { store_ = std::move(store); }
    // The whole saved game written to the store.
    void save();
    // False when the saved game was unusable: it is then set aside and the store is empty.
    bool load();
    // The start values of a new game (the store is left as it is).
    void reset();

private:
    nlohmann::json savedValue(SaveKey key) const;
    // Reads one stored value into `into`; throws with what was wrong. `v` is null when missing.
    void readSavedValue(SaveKey key, const char* name, const nlohmann::json& v, SavedFields& into,
                        Journal& journalInto) const;

    const LevelContext& level_;
    Journal& journal_;
    SavedFields saved_;
    std::shared_ptr<KeyValueStore> store_;
};

}  // namespace lh
