// An inventory in a saved game must be one play could have made: each item held at most
// once, only items that were picked up, and every item picked up either still held or used
// where it goes. Anything else is a damaged store, set aside like any other, never a game
// continued into a dead end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/play_fixture.h"

namespace lh::test {
namespace {

using nlohmann::json;

// Level 1's numbers, as its saved game counts them.
constexpr int kGreenLens = 2, kYellowLens = 3, kPinkLens = 4, kOilCan = 6, kLetter = 12;
constexpr int kLeverChestOpen = 3, kGreenLensIn = 4, kRustyBoxOiled = 10, kDrawerOiled = 11,
              kOilDoneAtRustyBox = 12, kSignalBoxSolved = 23;

struct StoredInventory {
    const char* name;
    std::vector<int> flags;  // progress flags set
    std::vector<int> taken;  // items picked up
    std::vector<int> held;   // GME_ARRAY as stored
    const char* refusal;     // part of the message, or nullptr: the store loads
};

void PrintTo(const StoredInventory& c, std::ostream* os) { *os << c.name; }

class StoredInventories : public PlayTest, public testing::WithParamInterface<StoredInventory> {
public:
    StoredInventories() : PlayTest(1) {}
};

TEST_P(StoredInventories, OnlyWhatPlayCanMakeLoads) {
    const StoredInventory& c = GetParam();
    newGame();
    grant({1}, {kGreenLens});
    saveLevel();
    auto store = levelAccess()->ownStore();
    json taken = store->get("OBJECTTAKE_ARR");
    for (int k : c.taken) taken[k][1] = 1;
    json flags = store->get("HIT_ID_ARR");
    for (int f : c.flags) flags[f] = 1;
    store->set("OBJECTTAKE_ARR", taken);
    store->set("HIT_ID_ARR", flags);
    store->set("GME_ARRAY", c.held);

    testing::internal::CaptureStderr();
    const bool loaded = levelAccess()->loadSavedGame();
    const std::string said = testing::internal::GetCapturedStderr();
    if (!c.refusal) {
        EXPECT_TRUE(loaded) << said;
        EXPECT_EQ(level()->heldItems(), c.held);
        return;
    }
    EXPECT_FALSE(loaded) << "GME_ARRAY = " << json(c.held).dump() << " was accepted";
    EXPECT_NE(said.find(c.refusal), std::string::npos) << said;
    EXPECT_TRUE(store->empty()) << "the damaged store is set aside, leaving a new game";
    EXPECT_EQ(level()->heldItems(), std::vector<int>{kGreenLens}) << "the level keeps what it had";
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredInventories,
    testing::Values(
        StoredInventory{"SameItemHeldThrice", {}, {kGreenLens}, {kGreenLens, kGreenLens, kGreenLens},
                        "key GME_ARRAY holds item 2 more than once"},
        StoredInventory{"HeldButNeverTaken", {}, {kGreenLens}, {kYellowLens, kGreenLens},
                        "key GME_ARRAY holds item 3, which was never picked up"},
        // The three lenses out of the lever chest, gone from the inventory with no stand
        // holding one: the nine panes could never be solved.
        StoredInventory{"HeldLensesRemoved", {kLeverChestOpen}, {kGreenLens, kYellowLens, kPinkLens}, {},
                        "key OBJECTTAKE_ARR has item 2 picked up, yet it is neither held nor used"},
        StoredInventory{"OneLensMissing", {kLeverChestOpen, kGreenLensIn}, {kGreenLens, kYellowLens, kPinkLens},
                        {kPinkLens}, "item 3 picked up, yet it is neither held nor used"},
        // What play does make loads: a lens in its stand, the oil can used up at its second
        // place, the letter kept by the solved signal box.
        StoredInventory{"LensInItsStand", {kLeverChestOpen, kGreenLensIn}, {kGreenLens, kYellowLens, kPinkLens},
                        {kPinkLens, kYellowLens}, nullptr},
        StoredInventory{"OilCanUsedUp", {kRustyBoxOiled, kDrawerOiled, kOilDoneAtRustyBox}, {kGreenLens, kOilCan},
                        {kGreenLens}, nullptr},
        StoredInventory{"LetterKeptBySignalBox", {kSignalBoxSolved}, {kGreenLens, kLetter}, {kGreenLens}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
