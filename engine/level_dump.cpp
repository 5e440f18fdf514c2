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
    for (std::size_t k = 1; k < OBJECTTAKE_ARR.size(); ++k) taken.push_back(json::array({"", OBJECTTAKE_ARR[k]}));
    return {
        {"n", data_.level},
        {"label", GAME_LEVEL ? GAME_LEVEL->currentLabel() : ""},
        {"GME_FRAME", GME_FRAME},
        {"GME_TOPCOUNT", GME_TOPCOUNT},
        {"GME_ID", GME_ID},
        {"GME_ARRAY", GME_ARRAY},
        {"HIT_ID_ARR", oneBased(HIT_ID_ARR)},
        {"OBJECTTAKE_ARR", taken},
        {"COMPLETE_ARR", oneBased(COMPLETE_ARR)},
        {"Score", Score},
        {"TIMECNT", TIMECNT},
        {"inspect", GME_IW_CLIP ? GME_IW_CLIP->currentLabel() : (child("IN_WIN_PAN") ? child("IN_WIN_PAN")->currentLabel() : "")},
        {"dragging", PAN_PRESSED},
        {"down_clip", DOWN_CLIP != nullptr},
    };
}

}  // namespace lh
