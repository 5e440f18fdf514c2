// The levels' walkthroughs: runner scripts that play a level through taps and drags only,
// as a player would, checking flags and clips on the way (walkthroughs/*.txt). A case of
// several scripts plays them one after another on the same saved games, as separate runs
// of the game.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "tests/support/play_fixture.h"
#include "tests/support/registered_levels.h"

namespace lh::test {
namespace {

struct Walk {
    std::string name;
    std::vector<std::string> scripts;
};

void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.name; }

class Walkthrough : public ::testing::TestWithParam<Walk> {};

TEST_P(Walkthrough, PlaysThrough) {
    const auto data = scratchDir("walk");
    for (const std::string& script : GetParam().scripts) {
        SCOPED_TRACE(script);
        std::ostringstream out, err;
        const int status = runner::runScriptFile(std::string(LH_WALKTHROUGH_DIR) + "/" + script, data.string(), "", "",
                                                 nullptr, out, err);
        ASSERT_EQ(status, 0) << err.str();
    }
    std::filesystem::remove_all(data);
}

// Each level from a new game to the complete page, then the further ways through.
std::vector<Walk> everyWalk() {
    std::vector<Walk> walks;
    for (int n : levelNumbers()) walks.push_back({"Level" + std::to_string(n), {walkthroughScript(n)}});
    const std::vector<Walk> further = {
        {"Level1LeftAndContinued", {"level1-save.txt"}},  // home dialog, then continue
        {"Level2LeftAndContinued", {"level2-save.txt"}},
        // The exit dialog answered no while the door key turns: the close-up still shuts by
        // itself and the door opens.
        {"Level1ExitDialogOverTheDoorKey", {"level1-exit-dialog.txt"}},
        {"Level2ExitDialogOverTheDoorKey", {"level2-exit-dialog.txt"}},
        // Closed through the exit dialog while the ad break runs, the game keeps its open
        // door; the next run continues into the ad break again.
        {"Level3DoorOpenContinued", {"level3-door-save.txt", "level3-door-continue.txt"}},
    };
    walks.insert(walks.end(), further.begin(), further.end());
    return walks;
}

INSTANTIATE_TEST_SUITE_P(Levels, Walkthrough, ::testing::ValuesIn(everyWalk()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lh::test
