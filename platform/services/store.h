// Local persistent key-value stores, one per name (a level keeps its saved game in one).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace lh {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    // True when the store holds no key at all.
    virtual bool empty() const = 0;
    virtual bool has(const std::string& key) const = 0;
    // The value of a key, or null when the key is missing.
    virtual nlohmann::json get(const std::string& key) const = 0;
    virtual void set(const std::string& key, nlohmann::json value) = 0;
    virtual std::vector<std::string> keys() const = 0;
    // Make what was written durable: after this returns, a crash keeps it.
    virtual void flush() = 0;
    // Remove every key, durably.
    virtual void clear() = 0;
    // The saved data is unusable (for example a key is missing): keep what is there aside,
    // never deleting it, say so once on standard error, and go on as an empty store.
    virtual void setAside(const std::string& why) = 0;
    // Whether what the store holds is what the disk (or the page's storage) holds: false
    // once a write has failed, until one goes through.
    virtual bool onDisk() const = 0;
};

// What the player is told, in the game, when a store could not keep what it was given.
struct StoreNotice {
    enum class Kind {
        NotSaved,    // a save of the store did not reach the disk
        SetAside,    // the saved game could not be used; it is kept aside
        CannotSave,  // nothing can be saved at all (the save folder, the browser's storage)
    };
    Kind kind = Kind::NotSaved;
    std::string store;   // the store's name; empty for every store
    std::string reason;  // in the player's words, for NotSaved and CannotSave ("the disk is full")
    std::string where;   // the file or entry, and what is kept there
};

class StoreProvider {
public:
    virtual ~StoreProvider() = default;
    // Opens the store of that name; the same name gives the same store.
    virtual std::shared_ptr<KeyValueStore> open(const std::string& name) = 0;

    // The game shows every notice from here on; those given before it listened are handed
    // to it at once.
    void onNotice(std::function<void(const StoreNotice&)> show) {
        show_ = std::move(show);
        auto waiting = std::exchange(waiting_, {});
        for (const StoreNotice& n : waiting) show_(n);
    }
    // For the stores: a notice for the player.
    void tellPlayer(StoreNotice notice) {
        if (show_) show_(notice);
        else waiting_.push_back(std::move(notice));
    }

private:
    std::function<void(const StoreNotice&)> show_;
    std::vector<StoreNotice> waiting_;
};

}  // namespace lh
