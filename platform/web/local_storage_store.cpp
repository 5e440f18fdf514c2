#include "local_storage_store.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/store_bounds.h"

namespace lh::web {

using json = nlohmann::json;

namespace {
constexpr const char* kPrefix = "lanternhall: ";
}  // namespace

class LocalStorageStore : public KeyValueStore {
public:
    LocalStorageStore(LocalStorageProvider& owner, std::string name, std::string entry)
        : owner_(owner), name_(std::move(name)), entry_(std::move(entry)) {
        std::string text;
        bool found = false;
        auto result = owner_.storage().get(entry_, text, found);
        if (result == EntryStorage::Result::NotText) {
            putAside("it holds a NUL or half of a character pair, which no saved game holds");
            return;
        }
        if (result != EntryStorage::Result::Ok) {
            owner_.storageFailed(result, entry_, name_);
            return;
        }
        if (!found) return;
        seen_ = text;
        std::string problem;
        values_ = parseStoreText(text, problem);
        if (!problem.empty()) putAside(problem);
    }

    bool empty() const override { return values_.empty(); }
    bool has(const std::string& key) const override { return values_.contains(key); }
    json get(const std::string& key) const override {
        auto it = values_.find(key);
        return it == values_.end() ? json(nullptr) : *it;
    }
    void set(const std::string& key, json value) override {
        values_[key] = std::move(value);
        dirty_ = true;
    }
    std::vector<std::string> keys() const override {
        std::vector<std::string> out;
        for (auto it = values_.begin(); it != values_.end(); ++it) out.push_back(it.key());
        return out;
    }
    bool onDisk() const override { return onDisk_; }

    void flush() override {
        if (!dirty_) return;
        // Nothing is written that the next start would refuse to read.
        if (storeNesting(values_) > kStoreMaxNesting) {
            owner_.messages() << kPrefix << "not saving " << entry_ << ": a value nests deeper than "
                              << kStoreMaxNesting << " levels, which the game would not read back\n";
            notSaved("it nests deeper than " + std::to_string(kStoreMaxNesting) + " levels");
            return;
        }
        std::string text;
        try {
            text = values_.dump(-1, ' ', false, json::error_handler_t::replace);
        } catch (const std::exception& e) {
            owner_.messages() << kPrefix << "not saving " << entry_ << ": " << e.what() << "\n";
            notSaved("it could not be written out");
            return;
        }
        if (!unchangedSinceSeen()) return;
        auto result = owner_.storage().set(entry_, text);
        if (result != EntryStorage::Result::Ok) {
            // Kept in memory and written again by the next flush, should storage come back.
            failed(result);
            return;
        }
        seen_ = text;
        dirty_ = false;
        onDisk_ = true;
        told_.clear();
    }

    void clear() override {
        values_ = json::object();
        dirty_ = false;
        if (!unchangedSinceSeen()) return;
        auto result = owner_.storage().remove(entry_);
        if (result != EntryStorage::Result::Ok) {
            dirty_ = true;
            failed(result);
            return;
        }
        seen_.reset();
        onDisk_ = true;
        told_.clear();
    }

    void setAside(const std::string& why) override {
        // Unsaved changes go into the copy that is kept, so nothing the game wrote is lost.
        flush();
        std::string text;
        bool found = false;
        values_ = json::object();
        dirty_ = false;
        auto result = owner_.storage().get(entry_, text, found);
        if ((result != EntryStorage::Result::Ok && result != EntryStorage::Result::NotText) || !found) {
            owner_.messages() << kPrefix << "saved data " << entry_ << " set aside (" << why
                              << "); there was no entry to keep\n";
            return;
        }
        putAside(why);
    }

private:
    // The entry is still what this page last read or wrote; if another tab wrote it since,
    // nothing is written over it and the player is told.
    bool unchangedSinceSeen() {
        std::string now;
        bool found = false;
        auto result = owner_.storage().get(entry_, now, found);
        if (result == EntryStorage::Result::Ok && found == seen_.has_value() && (!found || now == *seen_)) return true;
        if (result != EntryStorage::Result::Ok && result != EntryStorage::Result::NotText) {
            failed(result);
            return false;
        }
        owner_.messages() << kPrefix << "not saving " << entry_ << ": it was saved by another tab since this one read it\n";
        notSaved("it was saved in another tab since");
        return false;
    }

    void failed(EntryStorage::Result result) {
        onDisk_ = false;
        if (result == EntryStorage::Result::NotWriter) return;  // the game is another tab's now
        owner_.storageFailed(result, entry_, name_);
    }

    // A save did not reach the page's storage: the dump says so, and the player is told once
    // until a save goes through again (or the reason changes).
    void notSaved(const std::string& reason) {
        onDisk_ = false;
        if (told_ == reason) return;
        told_ = reason;
        owner_.tellPlayer({StoreNotice::Kind::NotSaved, name_, reason,
                           "The page's storage, " + entry_ + (seen_ ? ", keeps the save before" : ", keeps no save")});
    }

    // Copies the entry, exactly as it is, to the first free NAME.damaged-N, removes it and
    // says so once.
    void putAside(const std::string& why) {
        values_ = json::object();
        seen_.reset();
        EntryStorage& s = owner_.storage();
        for (int n = 1; n < 1000; ++n) {
            std::string aside = entry_ + ".damaged-" + std::to_string(n);
            std::string existing;
            bool taken = false;
            auto looked = s.get(aside, existing, taken);
            if (looked == EntryStorage::Result::NotText) continue;
            if (looked != EntryStorage::Result::Ok) break;
            if (taken) continue;
            if (s.copy(entry_, aside) != EntryStorage::Result::Ok) break;
            s.remove(entry_);
            owner_.messages() << kPrefix << "saved data " << entry_ << " cannot be used (" << why << "); kept it as "
                              << aside << " and starting with no saved game\n";
            owner_.tellPlayer({StoreNotice::Kind::SetAside, name_, why, "Kept as " + aside + " in the page's storage"});
            return;
        }
        // Not even a copy could be made: the entry stays as it is, and is overwritten only
        // by the next save, which is what the player would want of a save that cannot be read.
        owner_.messages() << kPrefix << "saved data " << entry_ << " cannot be used (" << why
                          << ") and could not be copied aside; starting with no saved game\n";
        owner_.tellPlayer({StoreNotice::Kind::SetAside, name_, why, "Left as it was: " + entry_});
        std::string text;
        bool found = false;
        if (s.get(entry_, text, found) == EntryStorage::Result::Ok && found) seen_ = text;
    }

    LocalStorageProvider& owner_;
    std::string name_;
    std::string entry_;
    json values_ = json::object();
    std::optional<std::string> seen_;  // the entry as this page last read or wrote it; none when absent
    bool dirty_ = false;
    bool onDisk_ = true;
    std::string told_;
};

LocalStorageProvider::LocalStorageProvider(EntryStorage& storage, std::ostream& messages)
    : storage_(storage), messages_(messages) {}

LocalStorageProvider::~LocalStorageProvider() = default;

std::shared_ptr<KeyValueStore> LocalStorageProvider::open(const std::string& name) {
    auto& slot = open_[name];
    if (!slot) slot = std::make_shared<LocalStorageStore>(*this, name, entryOf(name));
    return slot;
}

void LocalStorageProvider::storageFailed(EntryStorage::Result why, const std::string& entry, const std::string& store) {
    if (failed_) return;
    failed_ = true;
    const bool full = why == EntryStorage::Result::Full;
    std::string reason = full ? "the browser's storage for this page is full"
                              : "this browser does not let the page keep data (a private window, or storage switched off)";
    messages_ << kPrefix << "cannot keep " << entry << ": " << reason << "; the game goes on without saving\n";
    if (full)
        tellPlayer({StoreNotice::Kind::NotSaved, store, "the browser's storage for this page is full",
                    "The page's storage, " + entry + ", keeps the save before; play on, and free some space"});
    else
        tellPlayer({StoreNotice::Kind::CannotSave, "", "this browser keeps no data for the page",
                    "A private window, or storage switched off: play on, but progress lasts only while the page is open"});
}

}  // namespace lh::web
