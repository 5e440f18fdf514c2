#include "art_needs.h"

#include "engine/level_art_needs.h"
#include "shell/sound_names.h"
#include "levels/level1.h"
#include "levels/level2.h"
#include "levels/level3.h"

namespace lh {

namespace {
std::vector<art::NeedLabel> labels(std::initializer_list<const char*> names) {
    std::vector<art::NeedLabel> out;
    for (const char* n : names) out.push_back({n, std::nullopt});
    return out;
}
std::vector<art::NeedLabel> numbered(std::initializer_list<const char*> names) {
    std::vector<art::NeedLabel> out;
    int frame = 1;
    for (const char* n : names) out.push_back({n, frame++});
    return out;
}
}  // namespace

art::Expectations shellArtNeeds() {
    art::Expectations e;
    e.symbols = {
        {"Main", numbered({"a1", "a2", "a3", "a4", "a5"}),
         {"mainloadmc", "play_btn", "rateBtn", "PrivacyClip", "next_btns", "L1", "L2", "L3", "level_ad/levelYes",
          "level_ad/levelNo", "Loadpan_mc", "StartGameMc/MainGameMc1", "StartGameMc/MainGameMc2",
          "StartGameMc/MainGameMc3", "nMc/ins", "ext_level/exYes", "ext_level/exNo"}},
        {"Main/mainloadmc", {{"a1", 1}, {"a2", {}}, {"a3", {}}, {"a4", {}}, {"a5", {}}}, {}},
        {"Main/L1", {}, {}, 2},
        {"Main/L2", {}, {}, 2},
        {"Main/L3", {}, {}, 2},
        {"Main/Loadpan_mc", {{"a1", 1}, {"a2", {}}, {"a3", {}}, {"a4", {}}}, {}},
        {"Main/StartGameMc", numbered({"a1", "a2", "a3"}), {}},
        {"Main/nMc", labels({"a1", "a2"}), {}},
        {"Main/nMc/ins", labels({"a1", "a2", "a3", "a4"}), {}},
    };
    e.sounds = sounds::all();
    return e;
}

art::Expectations gameArtNeeds() {
    art::Expectations all = shellArtNeeds();
    // Each level whose tables are there, with what they make the code reach for.
    for (const LevelData& level : {level1Data(), level2Data(), level3Data()}) {
        if (!level.itemCount) continue;
        auto needs = levelArtNeeds(level);
        all.symbols.insert(all.symbols.end(), needs.symbols.begin(), needs.symbols.end());
    }
    return all;
}

}  // namespace lh
