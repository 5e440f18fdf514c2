// Each level's art file is written by its generator in tools/artgen: a hand edit, or a
// change to a script without running it again, shows here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game.h"
#include "tests/support/play_fixture.h"
#include "tests/support/registered_levels.h"

namespace lh::test {
namespace {

// Level n's art file in assets/art, and its generator in tools/artgen: the script of the
// same name (level2.art from level2.py), told where to write by -o.
struct Generator {
    std::string art, script;
};

Generator generatorOf(int n) {
    const std::filesystem::path art = findLevel(gameLevels(), n)->artFile;
    return {art.string(), art.stem().string() + ".py"};
}

std::string contents(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class GeneratedArt : public ::testing::TestWithParam<int> {};

TEST_P(GeneratedArt, FileIsWhatTheGeneratorWrites) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const Generator g = generatorOf(GetParam());
    const auto dir = scratchDir("artgen");
    const auto script = defaultAssetDir() / ".." / "tools" / "artgen" / g.script;
    const auto written = dir / g.art;
    const std::string cmd =
        "python3 '" + script.string() + "' -o '" + written.string() + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_TRUE(contents(written) == contents(defaultAssetDir() / "art" / g.art))
        << "assets/art/" << g.art << " differs from what tools/artgen/" << g.script << " writes; run the script";
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Levels, GeneratedArt, ::testing::ValuesIn(levelNumbers()), levelCaseName);

}  // namespace
}  // namespace lh::test
