// The walkthrough steps tell a puzzle's moves the way the puzzle says it is worked (its own
// kind, controls and answer), whatever its controls are called or however many frames they
// have: a puzzle of plain shapes whose description alone says what it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runner/script.h"
#include "assets/art_format.h"
#include "tools/walkthroughs/walkthrough_steps.h"
#include "zoomshots/puzzles.h"

namespace lh::test {
namespace {

// A puzzle that is only its description: it asks the art for nothing.
class Described : public zs::Puzzle {
public:
    explicit Described(zs::PuzzleDescription d) : d_(std::move(d)) {}
    void setUp(zs::ZoomHost&, const ClipPtr&) override {}
    int solvedFlag() const override { return 1; }
    zs::PuzzleDescription description() const override { return d_; }

private:
    zs::PuzzleDescription d_;
};

// Zoom shot 1 of room view 1, its puzzle clip holding controls c1..c3 in a row and tiles
// m1..m4 two by two.
Library puzzleArt() {
    Library art;
    art::loadString("symbol Main\n  place StartGameMc Game\nsymbol Game\n  place MainGameMc1 Level\n"
                    "symbol Level\n  place Clip1 Room\nsymbol Room\n  place m1 Shot\nsymbol Shot\n  place m1_1 Puzzle\n"
                    "symbol Puzzle\n  place c1 Dot at 100 100\n  place c2 Dot at 200 100\n  place c3 Dot at 300 100\n"
                    "  place m1 Dot at 100 300\n  place m2 Dot at 200 300\n  place m3 Dot at 100 400\n  place m4 Dot at 200 400\n"
                    "symbol Dot\n  rect 0 0 40 40 fill #ffffff\n",
                    "puzzle.art", art);
    return art;
}

struct Case {
    const char* name;
    zs::PuzzleDescription puzzle;
    std::vector<const char*> taps;  // below the puzzle clip, in order
    const char* says;  // the step's sentences
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class DescribedPuzzle : public ::testing::TestWithParam<Case> {};

TEST_P(DescribedPuzzle, IsToldAsItsDescriptionSays) {
    const Case& c = GetParam();
    LevelData level;
    level.level = 1;
    level.zoomShots.resize(2);
    level.zoomShots[1].n = 1;
    level.zoomShots[1].puzzle = std::make_shared<Described>(c.puzzle);
    level.rooms[0] = {1, 1};
    const std::string shot = "StartGameMc/MainGameMc1/Clip1/m1";
    std::string script = "tap-clip " + shot + "\n";
    for (const char* control : c.taps) script += "tap-clip " + shot + "/m1_1/" + control + "\n";
    docs::PlayedPath path{.level = 1};
    for (const runner::Command& command : runner::parseScript(script)) path.lines.push_back({.command = command});

    const auto steps = docs::walkSteps(path, level, docs::LevelNames{}, puzzleArt());
    ASSERT_EQ(steps.size(), 1u);
    std::string told;
    for (const std::string& sentence : steps[0].sentences) told += (told.empty() ? "" : " ") + sentence;
    EXPECT_EQ(told, c.says);
}

using K = zs::PuzzleKind;
INSTANTIATE_TEST_SUITE_P(
    Kinds, DescribedPuzzle,
    ::testing::Values(
        // Dials say their answer, not the frames the play left them on (here never turned).
        Case{"DialsByTheirAnswer", {K::Dials, {"c1", "c2", "c3"}, {3, 1, 2}}, {"c1", "c3"}, "Set the dials to 3 1 2."},
        Case{"PressesInTheOrderPlayed", {K::Presses, {"c1", "c2", "c3"}, {3, 1, 1}}, {"c3", "c1", "c1"},
             "Tap the right one, then the left one twice."},
        Case{"CellsAsTaps", {K::Cells, {"c1", "c2", "c3"}, {2, 1, 3}}, {"c1", "c3", "c3"},
             "Tap the left one, then the right one twice."},
        Case{"TilesSwappedInPairs", {K::TileSwap, {"m1", "m2", "m3", "m4"}, {2, 1, 4, 3}}, {"m1", "m2", "m3", "m4"},
             "Swap the tiles 1 with 2 and 3 with 4 (counted row by row from the top left)."},
        // A child the puzzle does not name as a control is no move of it: untold, it parts the
        // presses on either side.
        Case{"OnlyItsOwnControls", {K::Presses, {"c1", "c2"}, {2, 1}}, {"c2", "c3", "c1"},
             "Tap the middle one. Tap the left one."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
