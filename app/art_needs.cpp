/*
 * Builds the list of symbols, frame labels, children and sounds that the art has to supply. The
 * shell's list starts from a fixed table and grows with each registered level; the full list
 * starts from the shell's and appends what each level's own tables call for. A level with no items
 * still adds its shell controls.
 */
#include "art_needs.h"

#include "engine/level_art_needs.h"
#include "engine/level_entry.h"
#include "zoomshots/sound_names.h"

namespace lh {

namespace {
std::vector<art::NeedLabel> labels(std::initializer_list<const char*> names) {
    std::vector<art::NeedLabel> out;
    for (const char* n : names) out.push_back({n, std::nullopt});
    return out;
}
// Frames count from 1 in list order, so a1 to a5 are expected on frames 1 to 5; reordering the
// names changes the frames.
std::vector<art::NeedLabel> numbered(std::initializer_list<const char*> names) {
    std::vector<art::NeedLabel> out;
    int frame = 1;
    for (const char* n : names) out.push_back({n, frame++});
    return out;
}
}  // namespace

art::Expectations shellArtNeeds(const LevelRegistry& levels) {
    art::Expectations e;
    // The level loop extends entries 0 (Main) and 3 (Main/StartGameMc) by position, so those two
    // must keep their places.
    e.symbols = {
        {"Main", numbered({"a1", "a2", "a3", "a4", "a5"}),
         {"mainloadmc", "play_btn", "rateBtn", "PrivacyClip", "next_btns", "level_ad/levelYes", "level_ad/levelNo",
          "Loadpan_mc", "nMc/ins", "ext_level/exYes", "ext_level/exNo", "pageNotice/what", "pageNotice/where", "saveNotice/what", "saveNotice/where"}},
        {"Main/mainloadmc", {{"a1", 1}, {"a2", {}}, {"a3", {}}, {"a4", {}}, {"a5", {}}}, {}},
        {"Main/Loadpan_mc", {{"a1", 1}, {"a2", {}}, {"a3", {}}, {"a4", {}}}, {}},
        {"Main/StartGameMc", {}, {}},
        {"Main/nMc", labels({"a1", "a2"}), {}},
        {"Main/nMc/ins", labels({"a1", "a2", "a3", "a4"}), {}},
    };
    // Per level: its button on the level-select screen (open, locked) and its frame of the
    // level holder with its level clip.
    for (const LevelEntry& level : levels) {
        // Level 2 gives the children L2 and StartGameMc/MainGameMc2, the symbol Main/L2 and the
        // label a2 on frame 2.
        const std::string n = std::to_string(level.number);
        e.symbols[0].children.push_back("L" + n);
        e.symbols[0].children.push_back("StartGameMc/MainGameMc" + n);
        e.symbols.push_back({"Main/L" + n, {}, {}, 2});
        e.symbols[3].labels.push_back({"a" + n, level.number});
    }
    e.sounds = sounds::all();
    return e;
}

art::Expectations gameArtNeeds(const LevelRegistry& levels) {
    art::Expectations all = shellArtNeeds(levels);
    // Each level whose tables are there, with what they make the code reach for.
    for (const LevelEntry& entry : levels) {
        const LevelData level = levelTables(entry);
        if (!level.itemCount) continue;
        auto needs = levelArtNeeds(level);
        all.symbols.insert(all.symbols.end(), needs.symbols.begin(), needs.symbols.end());
    }
    return all;
}

}  // namespace lh
