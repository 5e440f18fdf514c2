// Everything that differs between the three levels, as tables: sizes, the zoom-shot range
// of each room view, the inspect window and the zoom-shot records (which also say when each
// zoom shot is done and what items it takes). A level (levels/) fills one LevelData; the
// engine derives each item's use rule from the places that take it and runs it.
//
// Lists keep the game's own numbering: position 0 of a 1-based table is an unused
// placeholder, so useRules[k] is item k's rule and zoomShots[n] zoom shot n.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "hint_steps.h"
#include "zoomshots/records.h"

namespace lh {

// One target of a use rule: the flag it sets, the zoom shot (or, for an inspect-window
// rule, the window's frame w) and the label its clip must show; `done` is a group's done flag.
struct UseTarget {
    int flag = 0;
    int at = 0;
    std::string label = "a1";
    int done = 0;
    bool operator==(const UseTarget&) const = default;
};

// How an item is used: where it may be dropped and what the drop sets.
struct UseRule {
    enum class Kind {
        None,           // the item is used nowhere
        AtZoomShot,     // dropped on one of the targets' zoom shots
        Group,          // one of a group of items that together finish a target
        InspectWindow,  // dropped on the inspect window showing frame `at`
    };
    Kind kind = Kind::None;
    std::vector<UseTarget> targets;
    std::vector<int> group;  // Group: the flags of every item of the group
    bool operator==(const UseRule&) const = default;
};

UseRule noUse();
UseRule useAt(std::vector<UseTarget> targets);
UseRule useAt(UseTarget target);  // the usual rule: one target
UseRule useInGroup(UseTarget target, std::vector<int> group);
UseRule useInInspectWindow(UseTarget target);

// An entry of a completion list: a progress flag, or the taken flag of an item.
struct FlagRef {
    enum class Kind { Flag, Item };
    Kind kind = Kind::Flag;
    int n = 0;
};
inline FlagRef flagRef(int n) { return {FlagRef::Kind::Flag, n}; }
inline FlagRef itemRef(int k) { return {FlagRef::Kind::Item, k}; }

// A close-up in the inspect window: frame w shows item `item`, the label actions of its
// child in_{w} (reveal or look, in the zoom-shot vocabulary) and the items dropped on it.
struct InspectFrame {
    int item = 0;
    std::vector<zs::LabelAction> actions;
    std::vector<zs::Take> takes;
};

struct RoomView {
    int first = 0, last = 0;          // zoom-shot range
    std::vector<int> looseItems;      // items lying in the room clip itself
};

struct LevelData {
    // Filled from the level's entry in the level table (levelTables, engine/level_entry.h).
    int level = 0;
    std::string storeName;
    int itemCount = 0;
    int flagCount = 0;
    int zoomCount = 0;
    // Flags nothing reads or sets, kept so the saved games' flag arrays keep their length.
    std::vector<int> reservedFlags;
    std::array<RoomView, 3> rooms;
    // [0] unused, [k] item k; derived from the takes of the zoom shots and inspect frames
    // (useRulesOf, engine/use_rules.h) where the level's tables are read.
    std::vector<UseRule> useRules;
    std::vector<InspectFrame> inspect;                  // [0] unused, [w] frame w
    std::vector<zs::ZoomShot> zoomShots;                // [0] unused, [n] zoom shot n
    // [0] is step 1 of the walkthrough page: what each step leaves done. Filled from the
    // level's entry (its page's step table) where the tables are read.
    std::vector<HintStep> hintSteps;
};

// Room view r (1..3) holding zoom shot n, or 0.
int roomOf(const LevelData& data, int n);

// Zoom shot n's completion list: it no longer opens once every entry is 1. The same rule for
// every level: the items its labels hand out (all taken), else its exit door's key turned,
// else its own `doneWhen` flag; a zoom shot with none of these stays open for good. Its
// values are kept in the saved game, in this order.
std::vector<FlagRef> completionOf(const LevelData& data, int n);

}  // namespace lh
