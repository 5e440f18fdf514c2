// Level 2's walkthroughs: runner scripts that play the lighthouse through taps and drags, as
// a player would, checking the flags on the way (tests/levels/walkthroughs/level2*.txt).
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "app/runner/runner.h"
#include "level2_fixture.h"

namespace lh::test {
namespace {

class Level2Walkthrough : public ::testing::TestWithParam<const char*> {};

TEST_P(Level2Walkthrough, PlaysThrough) {
    const auto data = level2Scratch("walk");
    const std::string script = std::string(LH_WALKTHROUGH_DIR) + "/" + GetParam();
    std::ostringstream out, err;
    const int status = runner::runScriptFile(script, data.string(), "", "", nullptr, out, err);
    EXPECT_EQ(status, 0) << err.str();
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Level2Walkthrough,
                         ::testing::Values("level2.txt",        // new game to the complete page
                                           "level2-save.txt"),  // left by the home dialog, continued
                         [](const auto& info) {
                             std::string name = info.param;
                             std::string out;
                             for (char c : name.substr(0, name.find('.')))
                                 out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return out;
                         });

}  // namespace
}  // namespace lh::test
