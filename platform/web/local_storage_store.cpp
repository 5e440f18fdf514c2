/*
 * Keeps each named store as a JSON object in memory and moves it to and from one storage entry.
 * Opening a store reads and parses its entry; after that, lookups and changes touch only memory
 * until flush() writes the whole object, or clear() or setAside() acts on the entry. The provider
 * hands out one shared store per name. Its stores reach storage, the message stream and the
 * failure report through a reference back to it, so it has to outlive them.
 */
#include "local_storage_store.h"

#include <nlohmann/json.hpp>

namespace lh::web {

using json = nlohmann::json;

namespace {
constexpr const char* kPrefix = "lanternhall: ";

// The entry's object, or why it cannot be used.
json parseEntry(const std::string& text, std::string& problem) {
    if (text.empty()) {
        problem = "it is empty";
        return json::object();
    }
    json parsed;
    try {
        parsed = json::parse(text);
    } catch (const json::exception& e) {
        std::string what = e.what();
        auto tag = what.find("] ");
        problem = "it is not valid JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2));
        return json::object();
    }
    // Valid JSON can still be of the wrong kind: [1,2] gives "it holds a JSON array, not an
    // object". Every way out returns an object, which the lookups and set() rely on.
    if (!parsed.is_object()) {
        problem = std::string("it holds a JSON ") + parsed.type_name() + ", not an object";
        return json::object();
    }
    return parsed;
}
}  // namespace

class LocalStorageStore : public KeyValueStore {
public:
    LocalStorageStore(LocalStorageProvider& owner, std::string entry) : owner_(owner), entry_(std::move(entry)) {
        std::string text;
        bool found = false;
        auto result = owner_.storage().get(entry_, text, found);
        if (result != EntryStorage::Result::Ok) {
            owner_.storageFailed(result, entry_);
            return;
        }
        // No entry means a new store, not a problem, so nothing is reported.
        if (!found) return;
        std::string problem;
        values_ = parseEntry(text, problem);
        if (!problem.empty()) putAside(text, problem);
    }

    bool empty() const override { return values_.empty(); }
    bool has(const std::string& key) const override { return values_.contains(key); }
    // A missing key and a key holding a JSON null both give null; has() tells them apart.
    json get(const std::string& key) const override {
        auto it = values_.find(key);
        return it == values_.end() ? json(nullptr) : *it;
    }
    void set(const std::string& key, json value) override {
        values_[key] = std::move(value);
        dirty_ = true;
    }
    // The keys come out sorted, as the library keeps an object's members in key order.
    std::vector<std::string> keys() const override {
        std::vector<std::string> out;
        for (auto it = values_.begin(); it != values_.end(); ++it) out.push_back(it.key());
        return out;
    }

    void flush() override {
        // A store that was only read writes nothing, so opening one does not create its entry.
        if (!dirty_) return;
        auto result = owner_.storage().set(entry_, values_.dump());
        if (result != EntryStorage::Result::Ok) {
            // Kept in memory and written again by the next flush, should storage come back.
            owner_.storageFailed(result, entry_);
            return;
        }
        dirty_ = false;
    }

    void clear() override {
        values_ = json::object();
        // The entry goes at once, without waiting for flush(); with no change pending, a flush()
        // straight after does not bring it back as {}.
        dirty_ = false;
        auto result = owner_.storage().remove(entry_);
        if (result != EntryStorage::Result::Ok) owner_.storageFailed(result, entry_);
    }

    void setAside(const std::string& why) override {
        // Unsaved changes go into the copy that is kept, so nothing the game wrote is lost.
        flush();
        std::string text;
        bool found = false;
        // Emptied before the read below, so that every way out leaves an empty store with nothing
        // waiting to be written.
        values_ = json::object();
        dirty_ = false;
        if (owner_.storage().get(entry_, text, found) != EntryStorage::Result::Ok || !found) {
            owner_.messages() << kPrefix << "saved data " << entry_ << " set aside (" << why
                              << "); there was no entry to keep\n";
            return;
        }
        putAside(text, why);
    }

private:
    // Copies the entry to the first free NAME.damaged-N, removes it and says so once.
    void putAside(const std::string& text, const std::string& why) {
        values_ = json::object();
        EntryStorage& s = owner_.storage();
        // With .damaged-1 and .damaged-2 taken, the copy goes to .damaged-3; an earlier copy is
        // not overwritten.
        for (int n = 1; n < 1000; ++n) {
            std::string aside = entry_ + ".damaged-" + std::to_string(n);
            std::string existing;
            bool taken = false;
            if (s.get(aside, existing, taken) != EntryStorage::Result::Ok) break;
            if (taken) continue;
            // The copy is written before the entry is removed: were storage to fail here, the
            // entry would still be there.
            if (s.set(aside, text) != EntryStorage::Result::Ok) break;
            s.remove(entry_);
            owner_.messages() << kPrefix << "saved data " << entry_ << " cannot be used (" << why << "); kept it as "
                              << aside << " and starting with no saved game\n";
            return;
        }
        // Not even a copy could be made: the entry stays as it is, and is overwritten only
        // by the next save, which is what the player would want of a save that cannot be read.
        owner_.messages() << kPrefix << "saved data " << entry_ << " cannot be used (" << why
                          << ") and could not be copied aside; starting with no saved game\n";
    }

    LocalStorageProvider& owner_;
    std::string entry_;
    json values_ = json::object();
    bool dirty_ = false;
};

LocalStorageProvider::LocalStorageProvider(EntryStorage& storage, std::ostream& messages,
                                           std::function<void(const std::string&)> notice)
    : storage_(storage), messages_(messages), notice_(std::move(notice)) {}

LocalStorageProvider::~LocalStorageProvider() = default;

std::shared_ptr<KeyValueStore> LocalStorageProvider::open(const std::string& name) {
    auto& slot = open_[name];
    // Later calls with the same name get this same store, so its users see each other's changes
    // before any flush().
    if (!slot) slot = std::make_shared<LocalStorageStore>(*this, entryOf(name));
    return slot;
}

void LocalStorageProvider::storageFailed(EntryStorage::Result why, const std::string& entry) {
    // The first failure sets this for good: later ones, even for another entry or reason, are
    // silent, and storageWorks() stays false.
    if (failed_) return;
    failed_ = true;
    std::string reason = why == EntryStorage::Result::Full
                             ? "the browser's storage for this page is full"
                             : "this browser does not let the page keep data (a private window, or storage switched off)";
    messages_ << kPrefix << "cannot keep " << entry << ": " << reason << "; the game goes on without saving\n";
    if (notice_) notice_("Progress cannot be saved: " + reason + ". You can play on, but progress lasts only until the page is closed.");
}

}  // namespace lh::web
