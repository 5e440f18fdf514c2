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

namespace lh::test {
namespace {

struct Walk {
    const char* name;
    std::vector<const char*> scripts;
};

void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.name; }

class Walkthrough : public ::testing::TestWithParam<Walk> {};

TEST_P(Walkthrough, PlaysThrough) {
    const auto data = scratchDir("walk");
    for (const char* script : GetParam().scripts) {
        SCOPED_TRACE(script);
        std::ostringstream out, err;
        const int status = runner::runScriptFile(std::string(LH_WALKTHROUGH_DIR) + "/" + script, data.string(), "", "",
                                                 nullptr, out, err);
        ASSERT_EQ(status, 0) << err.str();
    }
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Walkthrough,
    ::testing::Values(Walk{"Level1", {"level1.txt"}},                // new game to the complete page
                      Walk{"Level1LeftAndContinued", {"level1-save.txt"}},  // home dialog, then continue
                      Walk{"Level2", {"level2.txt"}},
                      Walk{"Level2LeftAndContinued", {"level2-save.txt"}},
                      // The exit dialog answered no while the door key turns: the close-up still
                      // shuts by itself and the door opens.
                      Walk{"Level1ExitDialogOverTheDoorKey", {"level1-exit-dialog.txt"}},
                      Walk{"Level2ExitDialogOverTheDoorKey", {"level2-exit-dialog.txt"}},
                      Walk{"Level3", {"level3.txt"}},
                      // Closed through the exit dialog while the ad break runs, the game keeps its
                      // open door; the next run continues into the ad break again.
                      Walk{"Level3DoorOpenContinued", {"level3-door-save.txt", "level3-door-continue.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
