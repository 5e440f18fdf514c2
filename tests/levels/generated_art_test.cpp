// Each level's art file is written by its generator in tools/artgen: a hand edit, or a
// change to a script without running it again, shows here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game.h"
#include "tests/support/play_fixture.h"

namespace lh::test {
namespace {

struct Generator {
    const char* art;         // the file in assets/art
    const char* script;      // the generator in tools/artgen
    const char* outputFlag;  // how the script is told where to write
};

void PrintTo(const Generator& g, std::ostream* out) { *out << g.script; }

std::string contents(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class GeneratedArt : public ::testing::TestWithParam<Generator> {};

TEST_P(GeneratedArt, FileIsWhatTheGeneratorWrites) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const Generator& g = GetParam();
    const auto dir = scratchDir("artgen");
    const auto script = defaultAssetDir() / ".." / "tools" / "artgen" / g.script;
    const auto written = dir / g.art;
    const std::string cmd =
        "python3 '" + script.string() + "' " + g.outputFlag + "'" + written.string() + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_TRUE(contents(written) == contents(defaultAssetDir() / "art" / g.art))
        << "assets/art/" << g.art << " differs from what tools/artgen/" << g.script << " writes; run the script";
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Levels, GeneratedArt,
                         ::testing::Values(Generator{"level1.art", "level1.py", "-o "},
                                           Generator{"level2.art", "level2.py", "-o "},
                                           Generator{"level3.art", "level3.py", "-o "}),
                         [](const auto& info) { return "Level" + std::to_string(info.index + 1); });

}  // namespace
}  // namespace lh::test
