// Local persistent key-value stores, one per name (a level keeps its saved game in one).
#pragma once

#include <memory>
#include <string>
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
};

class StoreProvider {
public:
    virtual ~StoreProvider() = default;
    // Opens the store of that name; the same name gives the same store.
    virtual std::shared_ptr<KeyValueStore> open(const std::string& name) = 0;
};

}  // namespace lh
