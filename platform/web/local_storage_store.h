// Key-value stores in the page's localStorage: the store "NAME" is the entry
// "lanternhall/NAME" holding one JSON object, read once when the store is first opened and
// written whole by flush() (one setItem, which the browser makes whole or not at all).
//
// An entry that cannot be used is never deleted: it is copied exactly as it is (NULs and
// unpaired halves of character pairs included) to "lanternhall/NAME.damaged-N" (the lowest
// free N) and removed, the move is reported once, and the store starts empty. Entries are read
// within the desktop's bounds (store_bounds.h), and nothing is written that they would refuse.
// A store never writes over an entry that changed since it read or wrote it (another tab's
// save): it keeps its own progress in memory and says so. Where the page may not keep
// anything (a private window, storage switched off, storage full) the stores live in memory
// only and play goes on. Every such problem is told to the player in the game
// (StoreProvider::onNotice) and in detail on the console.
#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "platform/services/store.h"

namespace lh::web {

class LocalStorageStore;

// The page's localStorage as the stores see it; the tests give a map instead.
class EntryStorage {
public:
    // NotText: the entry is there but holds what no saved game holds (a NUL, or half of a
    // character pair), so its text cannot be handed over as it is. NotWriter: the page has
    // handed the game over to another tab and writes nothing more.
    enum class Result { Ok, Refused, Full, NotText, NotWriter };
    virtual ~EntryStorage() = default;
    // The entry's text, with found false when there is none.
    virtual Result get(const std::string& key, std::string& text, bool& found) = 0;
    virtual Result set(const std::string& key, const std::string& text) = 0;
    virtual Result remove(const std::string& key) = 0;
    // Copies an entry to another key exactly as it is.
    virtual Result copy(const std::string& from, const std::string& to) = 0;
};

// The browser's window.localStorage.
class PageLocalStorage : public EntryStorage {
public:
    Result get(const std::string& key, std::string& text, bool& found) override;
    Result set(const std::string& key, const std::string& text) override;
    Result remove(const std::string& key) override;
    Result copy(const std::string& from, const std::string& to) override;
};

class LocalStorageProvider : public StoreProvider {
public:
    // `messages` gets every problem in detail (the console); the player is told through
    // onNotice.
    LocalStorageProvider(EntryStorage& storage, std::ostream& messages);
    ~LocalStorageProvider() override;

    std::shared_ptr<KeyValueStore> open(const std::string& name) override;
    static std::string entryOf(const std::string& name) { return "lanternhall/" + name; }

    // Called by the stores when the storage refused them; says so once.
    void storageFailed(EntryStorage::Result why, const std::string& entry, const std::string& store);
    bool storageWorks() const { return !failed_; }
    EntryStorage& storage() { return storage_; }
    std::ostream& messages() { return messages_; }

private:
    EntryStorage& storage_;
    std::ostream& messages_;
    bool failed_ = false;
    std::map<std::string, std::shared_ptr<LocalStorageStore>> open_;
};

}  // namespace lh::web
