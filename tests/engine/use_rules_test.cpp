// Each item's use rule, derived from what the zoom shots and inspect frames say they take:
// every rule kind from one small set of places, and each fault of those places stopped
// with a message that names the level, the place and the item.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/level_entry.h"
#include "engine/use_rules.h"

namespace lh::test {
namespace {

// Four zoom shots and one inspect frame, six items and eight flags:
//   zoom shot 1 takes item 1 (flag 4), zoom shot 3 takes it too (flag 2): declared against
//   the order of their flags; zoom shot 2 takes items 2 and 3 as a group (flags 5, 6, all
//   in 7); zoom shot 4 takes item 4 on "a2" (flag 1); inspect frame 1 takes item 5 (flag 8);
//   item 6 is taken nowhere.
LevelData places() {
    return {.level = 9,
            .itemCount = 6,
            .flagCount = 8,
            .zoomCount = 4,
            .inspect = {{}, {.item = 6, .takes = {{5, 8}}}},
            .zoomShots = {{},
                          {.n = 1, .takes = {{1, 4}}},
                          {.n = 2, .takes = {{2, 5}, {3, 6}}, .allIn = 7},
                          {.n = 3, .takes = {{1, 2}}},
                          {.n = 4, .takes = {{4, 1, "a2"}}}}};
}

TEST(UseRules, EachItemGetsTheRuleOfThePlacesThatTakeIt) {
    const std::vector<UseRule> expected = {
        noUse(),
        useAt({{.flag = 2, .at = 3}, {.flag = 4, .at = 1}}),  // in the order of the flags
        useInGroup({.flag = 5, .at = 2, .done = 7}, {5, 6}),
        useInGroup({.flag = 6, .at = 2, .done = 7}, {5, 6}),
        useAt({.flag = 1, .at = 4, .label = "a2"}),
        useInInspectWindow({.flag = 8, .at = 1}),
        noUse(),
    };
    const std::vector<UseRule> rules = useRulesOf(places());
    ASSERT_EQ(rules.size(), expected.size());
    for (std::size_t k = 0; k < rules.size(); ++k) EXPECT_EQ(rules[k], expected[k]) << "item " << k;
}

struct Fault {
    const char* what;
    std::function<void(LevelData&)> make;
    std::string message;
};

TEST(UseRules, TakesThatCannotMakeARuleAreStoppedNamingTheLevelPlaceAndItem) {
    const std::vector<Fault> faults = {
        {"an item past the level's", [](LevelData& d) { d.zoomShots[4].takes = {{7, 1}}; },
         "level 9, zoom shot 4: takes item 7, but the level's items are 1..6"},
        {"no item", [](LevelData& d) { d.inspect[1].takes = {{0, 8}}; },
         "level 9, inspect frame 1: takes item 0, but the level's items are 1..6"},
        {"a flag past the level's", [](LevelData& d) { d.zoomShots[4].takes = {{4, 9}}; },
         "level 9, zoom shot 4: item 4 sets flag 9, but the level's flags are 1..8"},
        {"the same item twice at one place", [](LevelData& d) { d.zoomShots[4].takes.push_back({4, 3}); },
         "level 9, zoom shot 4: takes item 4 twice"},
        {"an item of a group taken alone after it", [](LevelData& d) { d.zoomShots[4].takes.push_back({3, 3}); },
         "level 9, zoom shot 4: item 3 is taken here and at zoom shot 2, one of them a group: an item of a "
         "group is taken nowhere else"},
        {"an item taken alone before its group", [](LevelData& d) { d.zoomShots[1].takes.push_back({2, 3}); },
         "level 9, zoom shot 2: item 2 is taken here and at zoom shot 1, one of them a group: an item of a "
         "group is taken nowhere else"},
        {"an item taken at a zoom shot and on the inspect window",
         [](LevelData& d) { d.inspect[1].takes.push_back({4, 3}); },
         "level 9, inspect frame 1: item 4 is taken here and at zoom shot 4: an item is dropped on zoom shots "
         "or on the inspect window, not both"},
        {"a group that takes nothing", [](LevelData& d) { d.zoomShots[3].allIn = 3, d.zoomShots[3].takes = {}; },
         "level 9, zoom shot 3: its group sets flag 3 but it takes no item"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        LevelData d = places();
        f.make(d);
        try {
            useRulesOf(d);
            ADD_FAILURE() << "no fault found";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), f.message);
        }
    }
}

// The level's tables are read with its number from the level table, so the message names it.
TEST(UseRules, ReadingALevelsTablesDerivesItsRulesUnderItsNumber) {
    const LevelEntry good{.number = 2, .tables = places};
    EXPECT_EQ(levelTables(good).useRules, useRulesOf(places()));
    const LevelEntry bad{.number = 2, .tables = [] {
                             LevelData d = places();
                             d.zoomShots[1].takes = {{1, 4}, {1, 4}};
                             return d;
                         }};
    try {
        levelTables(bad);
        ADD_FAILURE() << "no fault found";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "level 2, zoom shot 1: takes item 1 twice");
    }
}

}  // namespace
}  // namespace lh::test
