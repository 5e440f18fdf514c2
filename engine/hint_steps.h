// The hint button's steps: what each step of a level's walkthrough page leaves done (the
// table the page is written with, docs/walkthroughs/levelN/steps.txt), and the step a player
// stands before, worked out from the level's live progress.
#pragma once

#include <string>
#include <vector>

namespace lh {

struct HintStep {
    std::vector<int> flags;   // progress flags it sets
    std::vector<int> takes;   // items it takes
    std::vector<int> uses;    // items it uses up
    // uses[i]'s flag here: the one of the step's flags that using the item sets (from the
    // item's use rule), 0 where none is (an item a solved puzzle takes).
    std::vector<int> useFlags;
    bool leavesComplete = false;  // the way out: done once the level is complete
};

// Reads the table (useFlags left empty: see levelTables): one line a step, "K flags=F,... takes=I,... uses=I,..." or "K complete",
// numbered from 1 in order; '#' lines are comments. Throws std::invalid_argument saying
// "where:line: why" for a bad line, or for a flag or item outside the level's counts.
std::vector<HintStep> parseHintSteps(const std::string& text, const std::string& where, int flagCount, int itemCount);

// What of a level's progress the hint looks at (the engine's saved fields).
struct HintProgress {
    const std::vector<int>& flags;  // [f] 1 once set
    const std::vector<int>& taken;  // [k] 1 once taken
    const std::vector<int>& held;   // the items in the inventory
    bool complete = false;
};

bool stepDone(const HintStep& step, const HintProgress& progress);
// Whether the player can do it now: every item it uses up is in the inventory, taken in the
// step itself, or already used for the step (its flag here is set). An item used up for
// something else leaves the step undone for good.
bool stepPossible(const HintStep& step, const HintProgress& progress);

// The step (from 1) the player stands before: the first not yet done that can be done now;
// else the first not done (a level that went where no step leads); 0 when every step is done.
int nextHintStep(const std::vector<HintStep>& steps, const HintProgress& progress);

}  // namespace lh
