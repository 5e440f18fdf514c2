// The step table as the game reads it, and the step the hint picks, on small hand-made tables.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/hint_steps.h"

namespace lh {
namespace {

TEST(HintSteps, ReadsEachStepsFlagsItemsAndTheWayOut) {
    const auto steps = parseHintSteps("# a comment\n1 flags= takes=1 uses=\n2 flags=1,2 takes= uses=1\n\n3 complete\n", "t", 5, 3);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].takes, std::vector<int>{1});
    EXPECT_TRUE(steps[0].flags.empty());
    EXPECT_EQ(steps[1].flags, (std::vector<int>{1, 2}));
    EXPECT_EQ(steps[1].uses, std::vector<int>{1});
    EXPECT_TRUE(steps[2].leavesComplete);
}

TEST(HintSteps, ABadLineSaysWhereAndWhy) {
    struct Case { const char* text; const char* says; };
    const Case cases[] = {
        {"2 flags=1\n", "t:1: expected step 1, found '2'"},
        {"1 flags=1\n1 flags=2\n", "t:2: expected step 2, found '1'"},
        {"1 flags=6\n", "t:1: '6' in flags is not a number from 1 to 5"},
        {"1 takes=4\n", "t:1: '4' in takes is not a number from 1 to 3"},
        {"1 uses=0\n", "t:1: '0' in uses"},
        {"1 flags=1,,2\n", "t:1: '' in flags"},
        {"1 flags=x\n", "t:1: 'x' in flags"},
        {"1 colour=blue\n", "t:1: expected flags=, takes=, uses= or complete, found 'colour=blue'"},
    };
    for (const Case& c : cases) {
        try {
            parseHintSteps(c.text, "t", 5, 3);
            ADD_FAILURE() << c.text << " was read";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// Four steps: take item 1; use it (flag 1); take item 2 (flag 2); the way out. Item 2 may
// also be taken early.
struct Case {
    const char* what;
    std::vector<int> flags, taken, held;
    bool complete;
    int next;
};

TEST(HintSteps, TheNextIsTheFirstNotDoneThatCanBeDoneNow) {
    auto steps = parseHintSteps("1 takes=1\n2 flags=1 uses=1\n3 flags=2 takes=2\n4 complete\n", "t", 3, 2);
    steps[1].useFlags = {1};  // item 1 sets flag 1 where it is used
    // flags and taken are indexed from 1 ([0] unused).
    const Case cases[] = {
        {"a new game", {0, 0, 0, 0}, {0, 0, 0}, {}, false, 1},
        {"item 1 taken", {0, 0, 0, 0}, {0, 1, 0}, {1}, false, 2},
        {"item 2 taken early, item 1 not yet", {0, 0, 1, 0}, {0, 0, 1}, {2}, false, 1},
        {"item 1 taken and item 2 early", {0, 0, 1, 0}, {0, 1, 1}, {1, 2}, false, 2},
        {"all but the way out", {0, 1, 1, 0}, {0, 1, 1}, {2}, false, 4},
        // Item 1 went elsewhere (another place's flag): step 2 cannot be done, step 3 can.
        {"item 1 used elsewhere", {0, 0, 0, 1}, {0, 1, 0}, {}, false, 3},
        {"complete", {0, 1, 1, 0}, {0, 1, 1}, {}, true, 0},
    };
    for (const Case& c : cases) {
        HintProgress p{c.flags, c.taken, c.held, c.complete};
        EXPECT_EQ(nextHintStep(steps, p), c.next) << c.what;
    }
}

TEST(HintSteps, AStepThatCannotBeDoneIsPassedForOneThatCan) {
    // Step 1 uses item 1, which is not in the inventory (used elsewhere); step 2 can be done.
    const auto steps = parseHintSteps("1 flags=1 uses=2\n2 flags=2 takes=1\n", "t", 2, 2);
    std::vector<int> flags{0, 0, 0}, taken{0, 0, 0}, held{};
    EXPECT_EQ(nextHintStep(steps, {flags, taken, held, false}), 2) << "item 2 never taken: step 1 waits for it";
    taken = {0, 0, 1};
    held = {2};
    EXPECT_EQ(nextHintStep(steps, {flags, taken, held, false}), 1);
    // Item 2 already used for the step (its flag set) while the step's other flag is not.
    auto twoFlags = parseHintSteps("1 flags=1,2 uses=2\n", "t", 2, 2);
    twoFlags[0].useFlags = {1};
    flags = {0, 1, 0};
    held = {};
    EXPECT_EQ(nextHintStep(twoFlags, {flags, taken, held, false}), 1) << "the rest of the step can still be done";
    flags = {0, 0, 0};
    // A step that takes and uses the same item can be done before it is taken.
    const auto same = parseHintSteps("1 flags=1 takes=2 uses=2\n", "t", 2, 2);
    taken = {0, 0, 0};
    held = {};
    EXPECT_EQ(nextHintStep(same, {flags, taken, held, false}), 1);
}

}  // namespace
}  // namespace lh
