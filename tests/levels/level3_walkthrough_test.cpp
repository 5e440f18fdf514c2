// Level 3's walkthroughs: runner scripts that play the star tower through taps and drags, as a
// player would, checking flags and clips on the way (tests/levels/walkthroughs/level3*.txt).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/runner/runner.h"
#include "level3_fixture.h"

namespace lh::test {
namespace {

int play(const std::string& name, const std::filesystem::path& data, std::string& errors) {
    std::ostringstream out, err;
    const int status =
        runner::runScriptFile(std::string(LH_WALKTHROUGH_DIR) + "/" + name, data.string(), "", "", nullptr, out, err);
    errors += err.str();
    return status;
}

TEST(Level3Walkthrough, NewGameToTheCompletePage) {
    const auto data = level3Scratch("walk");
    std::string errors;
    EXPECT_EQ(play("level3.txt", data, errors), 0) << errors;
    std::filesystem::remove_all(data);
}

// Closed through the exit dialog while the ad break runs, the game keeps its open door; the
// next run continues into the ad break again and on to the complete page.
TEST(Level3Walkthrough, DoorOpenedSavedAndContinuedIntoTheAdBreakAgain) {
    const auto data = level3Scratch("door");
    std::string errors;
    ASSERT_EQ(play("level3-door-save.txt", data, errors), 0) << errors;
    EXPECT_EQ(play("level3-door-continue.txt", data, errors), 0) << errors;
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace lh::test
