// Every puzzle in the levels' tables names the flag its solve sets, and its zoom shot skips
// past the puzzle on that flag: the solving tap sets it, so a game saved at any moment after
// that tap reopens the zoom shot solved. A puzzle row that forgets its flag shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "engine/level_entry.h"
#include "levels/registry.h"
#include "tests/support/play_fixture.h"
#include "zoomshots/puzzles.h"

namespace lh::test {
namespace {

class PuzzleTables : public ::testing::TestWithParam<LevelEntry> {};

TEST_P(PuzzleTables, EveryPuzzleSetsAFlagItsZoomShotSkipsOn) {
    const LevelData d = levelTables(GetParam());
    int puzzles = 0;
    for (const zs::ZoomShot& z : d.zoomShots) {
        if (!z.puzzle) continue;
        ++puzzles;
        SCOPED_TRACE("zoom shot " + std::to_string(z.n));
        const int solved = z.puzzle->solvedFlag();
        EXPECT_GE(solved, 1) << "the puzzle names no solved flag";
        EXPECT_LE(solved, d.flagCount);
        const bool skips = std::any_of(z.labels.begin(), z.labels.end(), [solved](const zs::LabelAction& a) {
            return a.kind == zs::LabelAction::Kind::Skip &&
                   std::any_of(a.jumps.begin(), a.jumps.end(), [solved](const zs::Jump& j) { return j.flag == solved; });
        });
        EXPECT_TRUE(skips) << "no label skips past the puzzle on flag " << solved;
    }
    EXPECT_GT(puzzles, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, PuzzleTables, ::testing::ValuesIn(gameLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param.number); });

}  // namespace
}  // namespace lh::test
