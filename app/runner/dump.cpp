// The runner's view of the game's state.
#include "runner.h"

namespace lh::runner {

// Gathers what the headless devices alone can tell, then leaves the rest to dumpGame, so a script
// finds the same keys on any backend.
nlohmann::json dumpState(HeadlessGame& g) {
    Headless& d = g.device;
    DeviceDump device{d.stores};
    for (auto& r : d.browser.opened()) device.opened.push_back(r.url);
    device.ended = d.app.ended();
    device.sounds = d.sound.played().size();
    device.ads = {{"banner", d.ads.bannerShown()},
                  {"banners_created", d.ads.bannersCreated()},
                  {"interstitial", d.ads.interstitialState()},
                  {"rewarded", d.ads.rewardedState()},
                  {"interstitial_loads", d.ads.interstitialLoadRequests()},
                  {"interstitial_shows", d.ads.interstitialShows()},
                  {"rewarded_shows", d.ads.rewardedShows()}};
    return dumpGame(g.game, device);
}

nlohmann::json dumpGame(Game& game, const DeviceDump& d) {
    GameShell& shell = game.shell();
    nlohmann::json stores = nlohmann::json::object(), onDisk = nlohmann::json::object();
    for (const LevelEntry& level : shell.levels()) {
        const std::string& name = level.storeName;
        auto store = d.stores.open(name);
        onDisk[name] = store->onDisk();
        // An empty store is dumped as null, not as an empty object: a script can expect null for
        // the store itself, while a key inside it counts as missing.
        if (store->empty()) {
            stores[name] = nullptr;
            continue;
        }
        nlohmann::json keys = nlohmann::json::object();
        for (auto& k : store->keys()) keys[k] = store->get(k);
        stores[name] = keys;
    }

    auto level = shell.currentLevel();
    ClipPtr root = shell.rootClip();
    // Before there is a root clip, "root" is null and "input" is false; without a level, "level"
    // is null.
    return {
        {"root", root ? nlohmann::json(root->currentLabel()) : nlohmann::json(nullptr)},
        {"input", root && root->inputEnabled()},
        {"ended", d.ended},
        {"time", game.scheduler().now()},
        {"opened", d.opened},
        {"sounds", d.sounds},
        {"shell", shell.dump()},
        {"ads", d.ads},
        {"stores", stores},
        {"stores_on_disk", onDisk},
        {"level", level ? level->dump() : nlohmann::json(nullptr)},
    };
}

// Follows the key one part at a time. For "level.HIT_ID_ARR.37" it enters the object "level", then
// its "HIT_ID_ARR", then takes element 37 if that is an array, or the member named "37" if it is
// an object.
nlohmann::json lookup(const nlohmann::json& doc, const std::string& key, bool* found) {
    const nlohmann::json* cur = &doc;
    size_t start = 0;
    auto miss = [&] {
        if (found) *found = false;
        return nlohmann::json(nullptr);
    };
    // With <= a key ending in a dot still gives a last, empty part, which is looked up like the
    // others and not dropped.
    while (start <= key.size()) {
        size_t dot = key.find('.', start);
        std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (cur->is_object()) {
            auto it = cur->find(part);
            if (it == cur->end()) return miss();
            cur = &*it;
        } else if (cur->is_array()) {
            // Only plain digits index an array, so "-1" and "1a" are missing.
            if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) return miss();
            size_t i = std::stoul(part);
            if (i >= cur->size()) return miss();
            cur = &(*cur)[i];
        } else {
            return miss();
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // The flag is what tells a value that is really null from a missing one, as both return null.
    if (found) *found = true;
    return *cur;
}

}  // namespace lh::runner
