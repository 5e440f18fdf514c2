// The level's state as the scripted runner prints it. The dump's keys are the names of the
// original design, which scripts check (`expect level.HIT_ID_ARR.37 1`): this table is the
// one place they are written, each beside what it shows. Lists are in the store's layout
// (one-based, with an empty first entry).
#include <array>

#include "level_engine.h"

namespace lh {

namespace {

using nlohmann::json;

json oneBased(const std::vector<int>& v) {
    json out = json::array({""});
    for (std::size_t i = 1; i < v.size(); ++i) out.push_back(v[i]);
    return out;
}

json takenPairs(const std::vector<int>& taken) {
    json out = json::array({""});
    for (std::size_t k = 1; k < taken.size(); ++k) out.push_back(json::array({"", taken[k]}));
    return out;
}

}  // namespace

nlohmann::json LevelEngine::dump() const {
    struct DumpKey {
        const char* name;
        json (*read)(const LevelEngine&);
    };
    static const std::array<DumpKey, 16> kLevelDumpKeys{{
        {"n", [](const LevelEngine& l) -> json { return l.data().level; }},
        {"label", [](const LevelEngine& l) -> json { return l.levelClip() ? l.levelClip()->currentLabel() : ""; }},
        {"GME_FRAME", [](const LevelEngine& l) -> json { return l.progress_.fields().roomFrame; }},
        {"GME_TOPCOUNT", [](const LevelEngine& l) -> json { return l.progress_.fields().openShot; }},
        {"GME_ID", [](const LevelEngine& l) -> json { return l.progress_.fields().openShotDepth; }},
        {"GME_ARRAY", [](const LevelEngine& l) -> json { return l.progress_.fields().heldItems; }},
        {"HIT_ID_ARR", [](const LevelEngine& l) { return oneBased(l.progress_.fields().progressFlags); }},
        {"OBJECTTAKE_ARR", [](const LevelEngine& l) { return takenPairs(l.progress_.fields().takenFlags); }},
        {"COMPLETE_ARR", [](const LevelEngine& l) { return oneBased(l.progress_.fields().zoomShotDone); }},
        {"Score", [](const LevelEngine& l) -> json { return l.progress_.fields().score; }},
        {"TIMECNT", [](const LevelEngine& l) -> json { return l.progress_.fields().timeCount; }},
        // The inspect window's frame label: its close-up's while open, else the panel's.
        {"inspect",
         [](const LevelEngine& l) -> json {
             if (const ClipPtr& win = l.inspect_.clip()) return win->currentLabel();
             ClipPtr panel = l.level_.child("IN_WIN_PAN");
             return panel ? panel->currentLabel() : "";
         }},
        {"dragging", [](const LevelEngine& l) -> json { return l.drag_.dragging(); }},
        {"down_clip", [](const LevelEngine& l) -> json { return l.rooms_.innerViewOpen(); }},
        // The journal's entries in the order found, each as close-up:state ("m26:a1").
        {"journal",
         [](const LevelEngine& l) -> json {
             json out = json::array();
             for (const JournalEntry& e : l.journal_.entries()) out.push_back(e.key());
             return out;
         }},
        {"journal_up", [](const LevelEngine& l) -> json { return l.journalLayer_.up(); }},
    }};
    json out = json::object();
    for (const DumpKey& key : kLevelDumpKeys) out[key.name] = key.read(*this);
    return out;
}

}  // namespace lh
