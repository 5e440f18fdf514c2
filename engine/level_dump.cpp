// The level's state as the scripted runner prints it, lists in the store's layout.
#include "level_engine.h"

namespace lh {

nlohmann::json LevelEngine::dump() const {
    using nlohmann::json;
    auto oneBased = [](const std::vector<int>& v) {
        json out = json::array({""});
        for (std::size_t i = 1; i < v.size(); ++i) out.push_back(v[i]);
        return out;
    };
    json taken = json::array({""});
    for (std::size_t k = 1; k < takenFlags.size(); ++k) taken.push_back(json::array({"", takenFlags[k]}));
    return {
        {"n", data_.level},
        {"label", levelRoot ? levelRoot->currentLabel() : ""},
        {"GME_FRAME", roomFrame},
        {"GME_TOPCOUNT", openShot},
        {"GME_ID", openShotDepth},
        {"GME_ARRAY", heldItems},
        {"HIT_ID_ARR", oneBased(progressFlags)},
        {"OBJECTTAKE_ARR", taken},
        {"COMPLETE_ARR", oneBased(zoomShotDone)},
        {"Score", score},
        {"TIMECNT", timeCount},
        {"inspect", inspectClip ? inspectClip->currentLabel() : (child("IN_WIN_PAN") ? child("IN_WIN_PAN")->currentLabel() : "")},
        {"dragging", dragging},
        {"down_clip", downArrowClip != nullptr},
    };
}

}  // namespace lh
