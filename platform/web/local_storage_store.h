// Key-value stores in the page's localStorage: the store "NAME" is the entry
// "lanternhall/NAME" holding one JSON object, read once when the store is first opened and
// written whole by flush() (one setItem, which the browser makes whole or not at all).
//
// An entry that cannot be used is never deleted: it is copied to "lanternhall/NAME.damaged-N"
// (the lowest free N) and removed, the move is reported once, and the store starts empty.
// Where the page may not keep anything (a private window, storage switched off, storage
// full) the stores live in memory only: the player is told once, in words, and plays on.
#pragma once

#include <functional>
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
    enum class Result { Ok, Refused, Full };
    virtual ~EntryStorage() = default;
    // The entry's text, with found false when there is none.
    virtual Result get(const std::string& key, std::string& text, bool& found) = 0;
    virtual Result set(const std::string& key, const std::string& text) = 0;
    virtual Result remove(const std::string& key) = 0;
};

// The browser's window.localStorage.
class PageLocalStorage : public EntryStorage {
public:
    Result get(const std::string& key, std::string& text, bool& found) override;
    Result set(const std::string& key, const std::string& text) override;
    Result remove(const std::string& key) override;
};

class LocalStorageProvider : public StoreProvider {
public:
    // `notice` tells the player, on the page, that saving is not possible (given once);
    // `messages` gets every problem in detail (the console).
    LocalStorageProvider(EntryStorage& storage, std::ostream& messages, std::function<void(const std::string&)> notice);
    ~LocalStorageProvider() override;

    std::shared_ptr<KeyValueStore> open(const std::string& name) override;
    static std::string entryOf(const std::string& name) { return "lanternhall/" + name; }

    // Called by the stores when the storage refused them; says so once.
    void storageFailed(EntryStorage::Result why, const std::string& entry);
    bool storageWorks() const { return !failed_; }
    EntryStorage& storage() { return storage_; }
    std::ostream& messages() { return messages_; }

private:
    EntryStorage& storage_;
    std::ostream& messages_;
    std::function<void(const std::string&)> notice_;
    bool failed_ = false;
    std::map<std::string, std::shared_ptr<LocalStorageStore>> open_;
};

}  // namespace lh::web
