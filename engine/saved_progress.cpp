// Saved progress: the level store's keys (save_keys.h), written whole by save and read back
// by load, both walking the one key table; reset puts the level back to its start values.
// Keys the game does not know are left in the store as they are.
//
// Lists are stored in the game's own layout: position 0 of each 1-based list holds the
// placeholder "".
#include "saved_progress.h"

#include "journal.h"
#include "level_context.h"

#include <algorithm>
#include <stdexcept>

#include "save_keys.h"
#include "zoomshots/puzzles.h"

namespace lh {

using nlohmann::json;

namespace {

// Entry 0 of the list is replaced by the placeholder: {0, 1, 0} is written as "", 1, 0.
json oneBased(const std::vector<int>& v) {
    json out = json::array({""});
    for (std::size_t i = 1; i < v.size(); ++i) out.push_back(v[i]);
    return out;
}

// Ends the reading of a store from any depth. load catches the exception and hands its text to the
// store as the reason.
[[noreturn]] void fail(const char* key, const std::string& why) {
    throw std::runtime_error(std::string("key ") + key + " " + why);
}

int bit(const json& v, const char* key) {
    // The type is tested first because a stored 1.0 compares equal to 1 and would otherwise pass.
    if (!v.is_number_integer() || (v != 0 && v != 1)) fail(key, "holds a value that is not 0 or 1");
    return v == 1 ? 1 : 0;
}

// A stored whole number within lo..hi. The range is checked on the number as stored,
// before it becomes an int: 4294967297 is out of range, not 1.
int integer(const json& v, const char* key, int lo, int hi, const char* what = "is") {
    // Turns away fractions, strings and null before a number is taken from the value. The bound hi
    // must not be negative, as the unsigned comparison below casts it.
    if (!v.is_number_integer()) fail(key, std::string(what) + " not a whole number");
    // Numbers from 0 up are read as unsigned; larger than any long long, they must not wrap.
    const bool inRange = v.is_number_unsigned()
                             ? v.get<unsigned long long>() <= static_cast<unsigned long long>(hi) && v.get<long long>() >= lo
                             : v.get<long long>() >= lo && v.get<long long>() <= hi;
    // A room frame of 7 gives the message "key GME_FRAME is 7, outside 2..4".
    if (!inRange) fail(key, std::string(what) + " " + v.dump() + ", outside " + std::to_string(lo) + ".." + std::to_string(hi));
    // The cast loses nothing: the value lies between two ints.
    return static_cast<int>(v.get<long long>());
}

bool boolean(const json& v, const char* key) {
    if (!v.is_boolean()) fail(key, "is not true or false");
    return v.get<bool>();
}

// "", then `count` entries of 0/1.
std::vector<int> bits(const json& v, const char* key, int count) {
    // For a count of 3 the stored list has 4 entries. Entry 0 is not examined and stays 0 in the
    // result, so a flag or shot number indexes it directly.
    if (!v.is_array() || static_cast<int>(v.size()) != count + 1) fail(key, "is not a list of " + std::to_string(count) + " entries after the placeholder");
    std::vector<int> out(count + 1, 0);
    for (int i = 1; i <= count; ++i) out[i] = bit(v[i], key);
    return out;
}

// Whether item k can have left the inventory by being used: some flag that its use sets is
// set. Every way an item is used up (a drop on its place, the second of several places, a
// puzzle solved with it) sets one of these first, so an item with none set is still held.
bool mayBeUsedUp(const LevelData& data, const std::vector<int>& flags, int k) {
    // Flag numbers start at 1. A 0 or a number past the list counts as not set, so the targets
    // below need no check of their own.
    const auto isSet = [&](int f) { return f >= 1 && f < static_cast<int>(flags.size()) && flags[f] == 1; };
    if (k < static_cast<int>(data.useRules.size()))
        for (const UseTarget& t : data.useRules[k].targets)
            if (isSet(t.flag) || isSet(t.done)) return true;
    // A puzzle can use up an item that no use rule lists, so the zoom shots are asked as well.
    for (std::size_t n = 1; n < data.zoomShots.size(); ++n) {
        const auto& puzzle = data.zoomShots[n].puzzle;
        if (puzzle && puzzle->usedItem() == k && isSet(puzzle->solvedFlag())) return true;
    }
    return false;
}

// The inventory must be one play can make: each item held once, only items picked up, and
// each item picked up still held unless it was used.
void checkInventory(const LevelData& data, const SavedFields& saved) {
    const std::vector<int>& held = saved.heldItems;
    for (std::size_t i = 0; i < held.size(); ++i) {
        const int k = held[i];
        // Searching only behind position i is enough, since earlier pairs were compared on earlier
        // passes: {3, 5, 3} fails at the first entry.
        if (std::find(held.begin() + static_cast<std::ptrdiff_t>(i) + 1, held.end(), k) != held.end())
            fail("GME_ARRAY", "holds item " + std::to_string(k) + " more than once");
        // The index is in range because reading let in only entries from 1 to the item count, and
        // takenFlags has one entry more than that.
        if (saved.takenFlags[k] != 1) fail("GME_ARRAY", "holds item " + std::to_string(k) + ", which was never picked up");
    }
    // The same rule from the other side: an item picked up but not held needs a set flag that
    // explains its use. Otherwise the player would have lost it for good.
    for (int k = 1; k < static_cast<int>(saved.takenFlags.size()); ++k)
        if (saved.takenFlags[k] == 1 && std::find(held.begin(), held.end(), k) == held.end() &&
            !mayBeUsedUp(data, saved.progressFlags, k))
            fail("OBJECTTAKE_ARR", "has item " + std::to_string(k) + " picked up, yet it is neither held nor used");
}

}  // namespace

// Opens the level's store and sets the start values; nothing is read from the store until load is
// called. The reset clears the journal too, so the journal passed in must already be constructed.
SavedProgress::SavedProgress(const LevelContext& level, Journal& journal) : level_(level), journal_(journal) {
    store_ = level.shell().services().stores.open(level.data().storeName);
    reset();
}

// A number outside the list, 0 included, reads as an unset flag.
int SavedProgress::flag(int n) const {
    return n >= 1 && n < static_cast<int>(saved_.progressFlags.size()) ? saved_.progressFlags[n] : 0;
}

bool SavedProgress::taken(int item) const {
    return item >= 1 && item < static_cast<int>(saved_.takenFlags.size()) && saved_.takenFlags[item] == 1;
}

bool SavedProgress::holds(int item) const {
    return std::find(saved_.heldItems.begin(), saved_.heldItems.end(), item) != saved_.heldItems.end();
}

// Works the values out afresh from the current flags and items, in the order of the completion
// list: with flag 4 set and item 2 not taken, a list of those two gives {1, 0}.
std::vector<int> SavedProgress::completionValues(int n) const {
    std::vector<int> values;
    for (const FlagRef& ref : completionOf(level_.data(), n))
        values.push_back(ref.kind == FlagRef::Kind::Flag ? flag(ref.n) : (taken(ref.n) ? 1 : 0));
    return values;
}

void SavedProgress::setOpenShot(int n, int depth) {
    saved_.openShot = n;
    saved_.openShotDepth = depth;
}

// True on the call that takes the count from 1 to 0, which also refills it. The count therefore
// never rests at 0, and load accepts none below 1.
bool SavedProgress::countDown() {
    saved_.timeCount -= 1;
    if (saved_.timeCount > 0) return false;
    saved_.timeCount = kTimeCountStart;
    return true;
}

// True only when the flag goes from 0 to 1. The engine wakes an open puzzle on that result, so
// setting a flag twice wakes it once.
bool SavedProgress::setFlag(int n) {
    if (n < 1 || n >= static_cast<int>(saved_.progressFlags.size()) || saved_.progressFlags[n] == 1) return false;
    saved_.progressFlags[n] = 1;
    return true;
}

void SavedProgress::markZoomShotDone(int n) {
    if (n >= 0 && n < static_cast<int>(saved_.zoomShotDone.size())) saved_.zoomShotDone[n] = 1;
}

void SavedProgress::markTaken(int item) {
    if (item >= 1 && item < static_cast<int>(saved_.takenFlags.size())) saved_.takenFlags[item] = 1;
}

// Does not look for the item first, so the caller must not add one already held: a saved game with
// a duplicate is refused on load.
void SavedProgress::holdNewest(int item) { saved_.heldItems.insert(saved_.heldItems.begin(), item); }

// The taken flag stays 1, so a later load expects one of the flags that explain the item's use to
// be set. An item not held is ignored.
void SavedProgress::letGo(int item) {
    auto it = std::find(saved_.heldItems.begin(), saved_.heldItems.end(), item);
    if (it != saved_.heldItems.end()) saved_.heldItems.erase(it);
}

// Lists get one entry more than their count, leaving index 0 unused. The score and the time count
// keep their values.
void SavedProgress::reset() {
    const LevelData& data = level_.data();
    SavedFields& s = saved_;
    s.gameComplete = false;
    s.sameHit = false;
    s.sameCount = 0;
    s.openShot = 0;
    s.roomFrame = 2;
    s.openShotDepth = 0;
    s.heldItems.clear();
    s.playStarted = false;
    s.finalKey = false;
    // Rows 2 to 4 are the room frames, columns 1 to 4 right, left, up and down. The first room
    // shows right, the middle one both and the last one left, in step with the arrow targets in
    // rooms.h.
    s.arrowShown = {{}, {}, {0, 1, 0, 0, 0}, {0, 1, 1, 0, 0}, {0, 0, 1, 0, 0}};
    s.zoomShotDone.assign(data.zoomCount + 1, 0);
    s.progressFlags.assign(data.flagCount + 1, 0);
    s.takenFlags.assign(data.itemCount + 1, 0);
    s.zoomShotCompletion.assign(data.zoomCount + 1, {});
    // Must follow the two assignments of flags and taken items, which completionValues reads. Each
    // row then starts as zeros, as long as the shot's completion list.
    for (int n = 1; n <= data.zoomCount; ++n) s.zoomShotCompletion[n] = completionValues(n);
    journal_.clear();
}

json SavedProgress::savedValue(SaveKey key) const {
    const SavedFields& s = saved_;
    const LevelData& data = level_.data();
    switch (key) {
    case SaveKey::Version: return kSaveVersion;
    case SaveKey::SameCount: return s.sameCount;
    case SaveKey::SameHit: return s.sameHit;
    case SaveKey::OpenShot: return s.openShot;
    case SaveKey::ItemCount: return data.itemCount;
    case SaveKey::RoomFrame: return s.roomFrame;
    case SaveKey::OpenShotDepth: return s.openShotDepth;
    case SaveKey::ArrowShown: {
        // Two fillers put the row of frame f at position f, which makes the five entries that
        // reading asks for.
        json rows = json::array({"", ""});
        for (int f = 2; f <= 4; ++f) rows.push_back(oneBased(s.arrowShown[f]));
        return rows;
    }
    // Written without a placeholder, since a position here is the order of picking up and not an
    // item's number.
    case SaveKey::HeldItems: return s.heldItems;
    case SaveKey::ZoomShotDone: return oneBased(s.zoomShotDone);
    case SaveKey::TakenFlags: {
        json rows = json::array({""});
        // Each item has a row of its own: a taken one is stored as "", 1, and reading takes the
        // second entry.
        for (int k = 1; k <= data.itemCount; ++k) rows.push_back(json::array({"", s.takenFlags[k]}));
        return rows;
    }
    case SaveKey::ProgressFlags: return oneBased(s.progressFlags);
    case SaveKey::ZoomShotCompletion: {
        json rows = json::array({""});
        for (int n = 1; n <= data.zoomCount; ++n) {
            json row = json::array({""});
            for (int v : s.zoomShotCompletion[n]) row.push_back(v);
            rows.push_back(row);
        }
        return rows;
    }
    case SaveKey::PlayStarted: return s.playStarted;
    case SaveKey::FinalKey: return s.finalKey;
    case SaveKey::Score: return s.score;
    case SaveKey::TimeCount: return s.timeCount;
    case SaveKey::GameComplete: return s.gameComplete;
    case SaveKey::Journal: return journal_.toJson();
    }
    // Not reached for a key of the enum. It stands behind the switch instead of in a default case,
    // which would hide a key left out.
    return nullptr;
}

// Checks one value and puts it into the caller's copies, leaving this object's fields alone. A bad
// value throws, which ends the whole load; the name serves the messages.
void SavedProgress::readSavedValue(SaveKey key, const char* name, const json& v, SavedFields& into,
                                   Journal& journalInto) const {
    const LevelData& data = level_.data();
    const int items = data.itemCount, zooms = data.zoomCount;
    switch (key) {
    case SaveKey::Version: {
        // Stores written before the key existed have none: version 1.
        int version = v.is_null() ? 1 : integer(v, name, 1, 1 << 20);
        // Versions 1 and 2 pass and 3 is refused. The version stands first in the key table, so a
        // newer store fails for this reason before another key is read.
        if (version > kSaveVersion) fail(name, "is " + std::to_string(version) + ": the game was saved by a newer release");
        return;
    }
    case SaveKey::SameCount:
        // A number must be there, but its value is dropped.
        if (!v.is_number()) fail(name, "is not a number");
        into.sameCount = 0;
        return;
    case SaveKey::SameHit: into.sameHit = boolean(v, name); return;
    case SaveKey::OpenShot: into.openShot = integer(v, name, 0, zooms); return;
    // Both bounds are the level's own count, so any other number is refused. Nothing is stored, as
    // the value only shows that the store fits these tables.
    case SaveKey::ItemCount: integer(v, name, items, items); return;
    case SaveKey::RoomFrame: into.roomFrame = integer(v, name, 2, 4); return;
    case SaveKey::OpenShotDepth: into.openShotDepth = integer(v, name, 0, 1 << 20); return;
    case SaveKey::ArrowShown:
        // The two fillers count towards the five entries but are not examined.
        if (!v.is_array() || v.size() != 5) fail(name, "is not the list of three room rows");
        into.arrowShown.assign(5, {});
        for (int f = 2; f <= 4; ++f) {
            if (!v[f].is_array() || v[f].size() != 5) fail(name, "has a room row that is not four 0/1 entries");
            into.arrowShown[f].assign(5, 0);
            for (int i = 1; i <= 4; ++i) into.arrowShown[f][i] = bit(v[f][i], name);
        }
        return;
    case SaveKey::HeldItems:
        // No item may be held twice, so a list longer than the number of items cannot be right. An
        // empty one is fine.
        if (!v.is_array() || static_cast<int>(v.size()) > items) fail(name, "is not a list of held items");
        into.heldItems.clear();
        for (const json& k : v) into.heldItems.push_back(integer(k, name, 1, items, "holds an entry that is"));
        return;
    case SaveKey::ZoomShotDone: into.zoomShotDone = bits(v, name, zooms); return;
    case SaveKey::TakenFlags:
        if (!v.is_array() || static_cast<int>(v.size()) != items + 1) fail(name, "does not hold one row per item");
        into.takenFlags.assign(items + 1, 0);
        for (int k = 1; k <= items; ++k) {
            if (!v[k].is_array() || v[k].size() != 2) fail(name, "has a row that is not one copy's flag");
            into.takenFlags[k] = bit(v[k][1], name);
        }
        return;
    case SaveKey::ProgressFlags: into.progressFlags = bits(v, name, data.flagCount); return;
    case SaveKey::ZoomShotCompletion:
        if (!v.is_array() || static_cast<int>(v.size()) != zooms + 1) fail(name, "does not hold one row per zoom shot");
        into.zoomShotCompletion.assign(zooms + 1, {});
        for (int n = 1; n <= zooms; ++n) {
            // A row holds at least its placeholder, and the values follow from position 1: "", 1,
            // 0 is read as {1, 0}.
            if (!v[n].is_array() || v[n].empty()) fail(name, "has a row that is not a list");
            for (std::size_t j = 1; j < v[n].size(); ++j) into.zoomShotCompletion[n].push_back(bit(v[n][j], name));
        }
        return;
    case SaveKey::PlayStarted: into.playStarted = boolean(v, name); return;
    case SaveKey::FinalKey: into.finalKey = boolean(v, name); return;
    case SaveKey::Score: into.score = integer(v, name, 0, 1 << 30); return;
    case SaveKey::TimeCount: into.timeCount = integer(v, name, 1, kTimeCountStart); return;
    case SaveKey::GameComplete: into.gameComplete = boolean(v, name); return;
    case SaveKey::Journal: journalInto = v.is_null() ? Journal{} : Journal::fromJson(v, clueViews(data)); return;
    }
}

void SavedProgress::save() {
    KeyValueStore& so = *store_;
    for (const SaveKeyName& k : kSaveKeys) so.set(k.name, savedValue(k.key));
    // Flushed once, after every key is set, so the keys go out together.
    so.flush();
}

bool SavedProgress::load() {
    const LevelData& data = level_.data();
    // Everything is read and checked first, into a copy of the saved fields; the level's own
    // fields change only if all is sound.
    SavedFields loaded;
    Journal loadedJournal;
    try {
        for (const SaveKeyName& k : kSaveKeys) {
            // These two may be absent from an older store. They are then read as null, which
            // stands for version 1 and an empty journal.
            const bool optional = k.key == SaveKey::Version || k.key == SaveKey::Journal;
            if (!store_->has(k.name) && !optional) fail(k.name, "is missing");
            readSavedValue(k.key, k.name, store_->has(k.name) ? store_->get(k.name) : json(nullptr), loaded,
                           loadedJournal);
        }
        // Room r is shown on frame r + 1, so a shot of room 1 needs frame 2. Checked after the
        // loop because the two values come from different keys.
        if (loaded.openShot != 0 && roomOf(data, loaded.openShot) != loaded.roomFrame - 1)
            fail("GME_TOPCOUNT", "names zoom shot " + std::to_string(loaded.openShot) + ", which is not in the saved room view");
        // Needs the held items, taken flags and progress flags together, so it too waits until all
        // keys are read.
        checkInventory(data, loaded);
    } catch (const std::exception& e) {
        // Errors thrown by the JSON library end here just as those from fail do, with the store
        // set aside and the level's state unchanged.
        store_->setAside(e.what());
        return false;
    }
    saved_ = loaded;
    journal_ = std::move(loadedJournal);
    return true;
}

}  // namespace lh
