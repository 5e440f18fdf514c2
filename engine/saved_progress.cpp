// Saved progress: the level store's seventeen keys, written whole by save and read
// back by loadSavedGame; resetGame puts the level back to its start values.
//
// Lists are stored in the game's own layout: position 0 of each 1-based list holds the
// placeholder "".
#include "level_engine.h"

#include <stdexcept>

namespace lh {

using nlohmann::json;

namespace {

json oneBased(const std::vector<int>& v) {
    json out = json::array({""});
    for (std::size_t i = 1; i < v.size(); ++i) out.push_back(v[i]);
    return out;
}

// Reading a stored value; a value of the wrong shape throws with what was wrong.
struct Reader {
    const KeyValueStore& store;
    json get(const char* key) const {
        if (!store.has(key)) throw std::runtime_error(std::string("key ") + key + " is missing");
        return store.get(key);
    }
    static void fail(const char* key, const std::string& why) {
        throw std::runtime_error(std::string("key ") + key + " " + why);
    }
    int integer(const char* key, int lo, int hi) const {
        json v = get(key);
        if (!v.is_number_integer()) fail(key, "is not a whole number");
        long long n = v.get<long long>();
        if (n < lo || n > hi) fail(key, "is " + std::to_string(n) + ", outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return static_cast<int>(n);
    }
    bool boolean(const char* key) const {
        json v = get(key);
        if (!v.is_boolean()) fail(key, "is not true or false");
        return v.get<bool>();
    }
    static int bit(const json& v, const char* key) {
        if (!v.is_number_integer() || (v.get<long long>() != 0 && v.get<long long>() != 1)) fail(key, "holds a value that is not 0 or 1");
        return v.get<int>();
    }
    // "", then `count` entries of 0/1.
    std::vector<int> bits(const char* key, int count) const {
        json v = get(key);
        if (!v.is_array() || static_cast<int>(v.size()) != count + 1) fail(key, "is not a list of " + std::to_string(count) + " entries after the placeholder");
        std::vector<int> out(count + 1, 0);
        for (int i = 1; i <= count; ++i) out[i] = bit(v[i], key);
        return out;
    }
};

}  // namespace

void LevelEngine::resetTables() {
    gameComplete = false;
    sameHit = false;
    sameCount = 0;
    openShot = 0;
    roomFrame = 2;
    openShotDepth = 0;
    heldItems.clear();
    playStarted = false;
    finalKey = false;
    arrowShown = {{}, {}, {0, 1, 0, 0, 0}, {0, 1, 1, 0, 0}, {0, 0, 1, 0, 0}};
    arrowTargets = {{}, {}, {"", "a2", "", "", ""}, {"", "a3", "a1", "", ""}, {"", "", "a2", "", ""}};
    inspectItems = {0};
    for (std::size_t w = 1; w < data_.inspect.size(); ++w) inspectItems.push_back(data_.inspect[w].item);
    inspectFrame = 0;
    zoomShotDone.assign(data_.zoomCount + 1, 0);
    progressFlags.assign(data_.flagCount + 1, 0);
    takenFlags.assign(data_.itemCount + 1, 0);
    zoomShotCompletion.assign(data_.zoomCount + 1, {});
    for (int n = 1; n <= data_.zoomCount; ++n) zoomShotCompletion[n] = completionValues(n);
}

void LevelEngine::resetGame() {
    shell_.preloadInterstitialAd();
    shell_.life.adBreakShown = false;
    resetTables();
}

void LevelEngine::save() {
    json btn = json::array({"", ""});
    for (int f = 2; f <= 4; ++f) btn.push_back(oneBased(arrowShown[f]));
    json taken = json::array({""});
    for (int k = 1; k <= data_.itemCount; ++k) taken.push_back(json::array({"", takenFlags[k]}));
    json zoomComplete = json::array({""});
    for (int n = 1; n <= data_.zoomCount; ++n) {
        json row = json::array({""});
        for (int v : zoomShotCompletion[n]) row.push_back(v);
        zoomComplete.push_back(row);
    }
    KeyValueStore& so = *levelStore;
    so.set("SameCount", sameCount);
    so.set("SAME_HIT_ARR", sameHit);
    so.set("GME_TOPCOUNT", openShot);
    so.set("GME_TOTAL", data_.itemCount);
    so.set("GME_FRAME", roomFrame);
    so.set("GME_ID", openShotDepth);
    so.set("GME_BTNARR", btn);
    so.set("GME_ARRAY", heldItems);
    so.set("COMPLETE_ARR", oneBased(zoomShotDone));
    so.set("OBJECTTAKE_ARR", taken);
    so.set("HIT_ID_ARR", oneBased(progressFlags));
    so.set("ZOOM_COMPLETE_ARR", zoomComplete);
    so.set("GME_STARTED", playStarted);
    so.set("GME_FINKEY", finalKey);
    so.set("Score", score);
    so.set("TIMECNT", timeCount);
    so.set("GameComplete", gameComplete);
    so.flush();
}

bool LevelEngine::loadSavedGame() {
    // Everything is read and checked first; the level's fields change only if all is sound.
    const Reader r{*levelStore};
    try {
        const int total = data_.itemCount, zooms = data_.zoomCount;
        if (!r.get("SameCount").is_number()) Reader::fail("SameCount", "is not a number");
        bool savedSameHit = r.boolean("SAME_HIT_ARR");
        int top = r.integer("GME_TOPCOUNT", 0, zooms);
        r.integer("GME_TOTAL", total, total);
        int frame = r.integer("GME_FRAME", 2, 4);
        int id = r.integer("GME_ID", 0, 1 << 20);
        if (top != 0 && roomOf(data_, top) != frame - 1)
            Reader::fail("GME_TOPCOUNT", "names zoom shot " + std::to_string(top) + ", which is not in the saved room view");

        json b = r.get("GME_BTNARR");
        if (!b.is_array() || b.size() != 5) Reader::fail("GME_BTNARR", "is not the list of three room rows");
        std::vector<std::vector<int>> btn(5);
        for (int f = 2; f <= 4; ++f) {
            if (!b[f].is_array() || b[f].size() != 5) Reader::fail("GME_BTNARR", "has a room row that is not four 0/1 entries");
            btn[f].assign(5, 0);
            for (int i = 1; i <= 4; ++i) btn[f][i] = Reader::bit(b[f][i], "GME_BTNARR");
        }

        json a = r.get("GME_ARRAY");
        if (!a.is_array() || static_cast<int>(a.size()) > total) Reader::fail("GME_ARRAY", "is not a list of held items");
        std::vector<int> held;
        for (const json& k : a) {
            if (!k.is_number_integer() || k.get<int>() < 1 || k.get<int>() > total) Reader::fail("GME_ARRAY", "holds something that is not an item number");
            held.push_back(k.get<int>());
        }

        std::vector<int> complete = r.bits("COMPLETE_ARR", zooms);
        json t = r.get("OBJECTTAKE_ARR");
        if (!t.is_array() || static_cast<int>(t.size()) != total + 1) Reader::fail("OBJECTTAKE_ARR", "does not hold one row per item");
        std::vector<int> savedTaken(total + 1, 0);
        for (int k = 1; k <= total; ++k) {
            if (!t[k].is_array() || t[k].size() != 2) Reader::fail("OBJECTTAKE_ARR", "has a row that is not one copy's flag");
            savedTaken[k] = Reader::bit(t[k][1], "OBJECTTAKE_ARR");
        }
        std::vector<int> flags = r.bits("HIT_ID_ARR", data_.flagCount);

        json z = r.get("ZOOM_COMPLETE_ARR");
        if (!z.is_array() || static_cast<int>(z.size()) != zooms + 1) Reader::fail("ZOOM_COMPLETE_ARR", "does not hold one row per zoom shot");
        std::vector<std::vector<int>> zoomComplete(zooms + 1);
        for (int n = 1; n <= zooms; ++n) {
            if (!z[n].is_array() || z[n].empty()) Reader::fail("ZOOM_COMPLETE_ARR", "has a row that is not a list");
            for (std::size_t j = 1; j < z[n].size(); ++j) zoomComplete[n].push_back(Reader::bit(z[n][j], "ZOOM_COMPLETE_ARR"));
        }
        bool started = r.boolean("GME_STARTED");
        bool finKey = r.boolean("GME_FINKEY");
        int savedScore = r.integer("Score", 0, 1 << 30);
        int savedTime = r.integer("TIMECNT", 1, 480);
        bool complete2 = r.boolean("GameComplete");

        sameCount = 0;
        sameHit = savedSameHit;
        openShot = top;
        roomFrame = frame;
        openShotDepth = id;
        arrowShown = btn;
        heldItems = held;
        zoomShotDone = complete;
        takenFlags = savedTaken;
        progressFlags = flags;
        zoomShotCompletion = zoomComplete;
        playStarted = started;
        finalKey = finKey;
        score = savedScore;
        timeCount = savedTime;
        gameComplete = complete2;
        return true;
    } catch (const std::exception& e) {
        levelStore->setAside(e.what());
        return false;
    }
}

}  // namespace lh
