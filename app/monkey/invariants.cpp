#include "invariants.h"

#include <algorithm>
#include <set>

#include "engine/level_state_view.h"
#include "engine/save_keys.h"

namespace lh::monkey {

namespace {

// A new game starts over from zero: on the intro page, on the complete page (reset) and
// when a saved game is loaded, the level's flags may legitimately be lower than before.
bool resetPoint(const std::string& label) { return label == "PLAYPAGE" || label == "FinalPage"; }

std::string storeProblem(HeadlessGame& g) {
    for (const LevelEntry& level : g.game.shell().levels()) {
        const std::string& name = level.storeName;
        auto keys = g.device.stores.open(name)->keys();
        if (!keys.empty() && keys.size() != kSaveKeys.size())
            return "store " + name + " holds " + std::to_string(keys.size()) + " keys, not 0 or " +
                   std::to_string(kSaveKeys.size());
    }
    return {};
}

bool adShowing(HeadlessGame& g) {
    auto& ads = g.device.ads;
    return ads.interstitialState() == "shown" || ads.rewardedState() == "shown";
}

}  // namespace

std::string continuedAsSaved(HeadlessGame& g, int n, const nlohmann::json& saved) {
    const std::string where = "level " + std::to_string(n) + " continued: ";
    const LevelStateView* level = levelState(g.game.shell().builtLevel(n));
    if (!level) return where + "the level is not there";
    if (!saved.is_object()) return where + "there was no saved game to continue";
    // A game saved with its last step done (the way out open) goes on to the complete page,
    // which starts the level over.
    if (level->levelClip() && level->levelClip()->currentLabel() == "FinalPage") return {};
    const nlohmann::json flags = saved.value("HIT_ID_ARR", nlohmann::json()), taken = saved.value("OBJECTTAKE_ARR", nlohmann::json());
    for (std::size_t f = 1; f < level->progressFlags().size(); ++f)
        if (f >= flags.size() || flags[f] != level->progressFlags()[f])
            return where + "progress flag " + std::to_string(f) + " is " + std::to_string(level->progressFlags()[f]) +
                   ", the saved game has " + (f < flags.size() ? flags[f].dump() : std::string("none"));
    for (std::size_t k = 1; k < level->takenFlags().size(); ++k)
        if (k >= taken.size() || !taken[k].is_array() || taken[k].size() < 2 || taken[k][1] != level->takenFlags()[k])
            return where + "the taken flag of item " + std::to_string(k) + " differs from the saved game's";
    if (nlohmann::json(level->heldItems()) != saved.value("GME_ARRAY", nlohmann::json()))
        return where + "holds items " + nlohmann::json(level->heldItems()).dump() + ", the saved game " +
               saved.value("GME_ARRAY", nlohmann::json()).dump();
    if (nlohmann::json(level->roomFrame()) != saved.value("GME_FRAME", nlohmann::json()))
        return where + "is in room view " + std::to_string(level->roomFrame() - 1) + ", the saved game in " +
               saved.value("GME_FRAME", nlohmann::json()).dump() + " - 1";
    // With no close-up open, the room view saved is the one on screen.
    const std::string label = level->levelClip() ? level->levelClip()->currentLabel() : "";
    const std::string room = "a" + std::to_string(level->roomFrame() - 1);
    if (saved.value("GME_TOPCOUNT", nlohmann::json()) == 0 && !saved.value("GameComplete", false) && label != room)
        return where + "shows " + label + ", not the saved room view " + room;
    return {};
}

std::string Invariants::check(HeadlessGame& g) {
    GameShell& shell = g.game.shell();
    for (const LevelEntry& entry : shell.levels()) {
        const int n = entry.number;
        const LevelStateView* level = levelState(shell.builtLevel(n));
        LevelTrack& track = levels_[n];
        if (!level) {
            track = {};
            continue;
        }
        const std::string label = level->levelClip() ? level->levelClip()->currentLabel() : "";
        if (label == "FinalPage" && track.label != "FinalPage" && track.object == level) ++completed_;
        const bool fresh = track.object != level || resetPoint(label) || resetPoint(track.label);
        if (!fresh) {
            for (std::size_t f = 1; f < level->progressFlags().size() && f < track.flags.size(); ++f)
                if (track.flags[f] == 1 && level->progressFlags()[f] == 0)
                    return "level " + std::to_string(n) + ": progress flag " + std::to_string(f) + " went back to 0";
            for (std::size_t k = 1; k < level->takenFlags().size() && k < track.taken.size(); ++k)
                if (track.taken[k] == 1 && level->takenFlags()[k] == 0)
                    return "level " + std::to_string(n) + ": taken flag of item " + std::to_string(k) + " went back to 0";
        }
        std::set<int> seen;
        for (int k : level->heldItems()) {
            if (!seen.insert(k).second) return "level " + std::to_string(n) + ": item " + std::to_string(k) + " is held twice";
            if (!level->taken(k)) return "level " + std::to_string(n) + ": item " + std::to_string(k) + " is held but not taken";
        }
        track.object = level;
        track.flags = level->progressFlags();
        track.taken = level->takenFlags();
        track.label = label;
    }
    if (auto p = storeProblem(g); !p.empty()) return p;

    // The input lock is short-lived: animations and delays take a second or two at most.
    // An advert on screen, the no-network pause or the exit dialog (which answers under the
    // lock, and halts the level's opening curtain until it is answered) may hold it as long
    // as they last.
    const bool waiting = adShowing(g) || shell.heldForConnection() || shell.lifecycle().inBackground() || shell.lifecycle().exitDialogUp();
    const std::int64_t now = g.clock.now();
    if (shell.rootClip() && !shell.rootClip()->inputEnabled() && !waiting) {
        if (lockedSince_ < 0) lockedSince_ = now;
        if (now - lockedSince_ > 15000)
            return "input has been locked for " + std::to_string((now - lockedSince_) / 1000) + " s on screen " +
                   shell.rootClip()->currentLabel();
    } else {
        lockedSince_ = -1;
    }
    return {};
}

}  // namespace lh::monkey
