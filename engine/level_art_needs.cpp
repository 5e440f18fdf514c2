/*
 * Turns a level's tables into the list of clips, frame labels, named children and sounds its art
 * has to hold. Each clip is named by its path from the level clip, such as Level1/Clip2/m7/m7_1
 * for zoom shot 7 in room 2. The use rules are read before the inspect close-ups and the zoom
 * shots, because a place that takes a dropped item needs extra children.
 */
#include "level_art_needs.h"

#include <algorithm>
#include <map>
#include <set>

#include "zoomshots/puzzles.h"
#include "zoomshots/sound_names.h"

namespace lh {

namespace {

// labelsA(3) gives a1, a2, a3, none tied to a frame number; a count of 0 gives an empty list.
std::vector<art::NeedLabel> labelsA(std::size_t count) {
    std::vector<art::NeedLabel> out;
    for (std::size_t i = 1; i <= count; ++i) out.push_back({"a" + std::to_string(i), std::nullopt});
    return out;
}

std::string obj(int k) { return "obj" + std::to_string(k) + "_0"; }

}  // namespace

art::Expectations levelArtNeeds(const LevelData& d) {
    art::Expectations e;
    const std::string L = "Level" + std::to_string(d.level);
    std::vector<std::string> top = {"LOADBTN", "Play_level", "rateBtn", "Clip1", "Clip2", "Clip3", "Scoretxt",
                                    "TimeTxt", "watch_vid", "HomeMc/hmeYesBtn", "HomeMc/hmeNoBtn", "popUp/okBtn",
                                    "IN_WIN_PAN", "PAN_MC/Up_Arr", "PAN_MC/Down_Arr", "PAN_MC/CONT_MC", "called",
                                    "RightBtn", "LeftBtn", "UpBtn", "DownBtn", "CloseBtn", "HOME_BTN", "HINT_BTN",
                                    "total_txt", "again_btn", "NextLevel"};
    e.symbols.push_back({L, {{"PLAYPAGE", 1}, {"a1", 2}, {"a2", 3}, {"a3", 4}, {"FinalPage", std::nullopt}}, top});
    e.symbols.push_back({L + "/LOADBTN", {}, {}, 2});
    // The fourth value is a least frame count, here one frame for each item.
    e.symbols.push_back({L + "/called", {}, {}, d.itemCount});

    std::vector<std::string> panel;
    for (int k = 1; k <= d.itemCount; ++k) panel.push_back("md" + std::to_string(k));
    // The md children count from 1 but the nn children from 0: three items need md1..md3 and
    // nn0..nn2.
    for (int i = 0; i < d.itemCount; ++i) panel.push_back("nn" + std::to_string(i));
    e.symbols.push_back({L + "/PAN_MC/CONT_MC", {}, panel});

    // The inspect window and its close-ups.
    std::vector<art::NeedLabel> win = {{"empty", std::nullopt}};
    std::vector<std::string> closeUps;
    for (std::size_t w = 1; w < d.inspect.size(); ++w) {
        // Close-up w's label is tied to frame w, so the order of the inspect table must match the
        // order of the window's frames.
        win.push_back({"a" + std::to_string(w), static_cast<int>(w)});
        closeUps.push_back("in_" + std::to_string(w));
    }
    e.symbols.push_back({L + "/IN_WIN_PAN", win, closeUps});

    // Which zoom shots and close-ups are drop targets.
    std::set<int> dropZooms, dropFrames;
    std::map<int, std::vector<std::string>> groupChildren;
    for (std::size_t k = 1; k < d.useRules.size(); ++k) {
        const UseRule& rule = d.useRules[k];
        for (const UseTarget& t : rule.targets) {
            // For an InspectWindow rule `at` is a window frame, otherwise a zoom shot, so the two
            // sets stay apart: frame 3 and shot 3 are different places.
            if (rule.kind == UseRule::Kind::InspectWindow) dropFrames.insert(t.at);
            else if (rule.kind != UseRule::Kind::None) dropZooms.insert(t.at);
            // Each item of a group has its own child at the target: item 5 aimed at shot 12 adds
            // s_5 there.
            if (rule.kind == UseRule::Kind::Group) groupChildren[t.at].push_back("s_" + std::to_string(k));
        }
    }
    for (std::size_t w = 1; w < d.inspect.size(); ++w) {
        const std::string path = L + "/IN_WIN_PAN/in_" + std::to_string(w);
        std::vector<std::string> kids;
        if (dropFrames.count(static_cast<int>(w))) kids.push_back("hitMc");
        e.symbols.push_back({path, labelsA(d.inspect[w].actions.size()), kids});
    }

    for (int n = 1; n <= d.zoomCount; ++n) {
        // A number past the table's end, or whose record carries another number, is skipped; the
        // size test must come first to keep the index in range.
        if (n >= static_cast<int>(d.zoomShots.size()) || d.zoomShots[n].n != n) continue;
        const zs::ZoomShot& s = d.zoomShots[n];
        const int room = roomOf(d, n);
        const std::string m = "m" + std::to_string(n);
        const std::string path = L + "/Clip" + std::to_string(room) + "/" + m;
        std::vector<std::string> kids = {m + "_1"};
        // With a clip of its own, the closed look holds its items inside that clip (added below);
        // without one they lie directly in the shot's clip.
        if (s.closed.hasClip) kids.push_back(m + "_2");
        else
            for (int k : s.closed.items) kids.push_back(obj(k));
        e.symbols.push_back({path, {{"a1", 1}, {"a2", 2}}, kids});

        if (s.closed.hasClip) {
            std::vector<art::NeedLabel> cl = {{"a1", std::nullopt}, {"a2", std::nullopt}};
            if (s.closed.thirdLook) cl.push_back({"a3", std::nullopt});
            std::vector<std::string> ck;
            for (int k : s.closed.items) ck.push_back(obj(k));
            for (const auto& g : s.closed.group) ck.push_back(g.child);
            if (s.closed.door) ck.push_back("door");
            e.symbols.push_back({path + "/" + m + "_2", cl, ck});
            if (s.closed.door) e.symbols.push_back({path + "/" + m + "_2/door", labelsA(4), {}});
        }

        std::vector<std::string> pk;
        bool click = false;
        for (const auto& a : s.labels) {
            // One label that arms a click is enough to need clickmc.
            click = click || a.otherwise == zs::Otherwise::ArmClick;
            for (int k : a.items) pk.push_back(obj(k));
            for (const auto& c : a.clues) pk.push_back(c.child);
            for (const auto& g : a.group) pk.push_back(g.child);
        }
        if (click) pk.push_back("clickmc");
        if (dropZooms.count(n)) pk.push_back("hitMc");
        // Indexing the map gives a shot without a group an empty list, so nothing is added.
        for (const auto& g : groupChildren[n]) pk.push_back(g);
        const std::string pp = path + "/" + m + "_1";
        if (s.puzzle)
            for (const auto& need : s.puzzle->needs()) {
                pk.push_back(need.name);
                // A puzzle's child gets an entry of its own only when it needs more than one
                // frame.
                if (need.minFrames > 1) e.symbols.push_back({pp + "/" + need.name, {}, {}, need.minFrames});
            }
        // An item shown under both a1 and a2 is listed twice by now. unique drops only
        // neighbouring repeats, so the sort has to come first.
        std::sort(pk.begin(), pk.end());
        pk.erase(std::unique(pk.begin(), pk.end()), pk.end());
        e.symbols.push_back({pp, labelsA(s.labels.size()), pk});
    }
    // Rooms are stored from 0 but their clips count from 1: rooms[0] is Clip1.
    for (int r = 0; r < 3; ++r) {
        std::vector<std::string> loose;
        for (int k : d.rooms[r].looseItems) loose.push_back(obj(k));
        if (!loose.empty()) e.symbols.push_back({L + "/Clip" + std::to_string(r + 1), {}, loose});
    }
    e.sounds = sounds::all();
    return e;
}

}  // namespace lh
