// Level 1's art against what its tables make the code reach for, and the art file against
// the generator that writes it.
#include <gtest/gtest.h>

#include <sstream>

#include "app/game.h"
#include "assets/validator.h"
#include "engine/level_art_needs.h"
#include "level1_fixture.h"

namespace lh::test {
namespace {

TEST(Level1Art, HoldsEveryNameLabelAndFrameTheTablesNeed) {
    Library art = loadArt(defaultAssetDir());
    auto problems = art::validate(art, levelArtNeeds(gameLevelTables(1)));
    for (const auto& p : problems) ADD_FAILURE() << p;
}

// What the tables need beyond names: the frame counts and labels the level's own steps count on.
TEST(Level1Art, PuzzleControlsHaveTheirFrames) {
    Library art = loadArt(defaultAssetDir());
    struct Case { const char* path; int minFrames; std::vector<art::NeedLabel> labels; };
    const Case cases[] = {
        {"Level1/Clip1/m8/m8_1/c1", 6, {}},          // dials I..V, wrapping at frame 6
        {"Level1/Clip3/m24/m24_1/c2", 5, {}},        // pips 1..4
        {"Level1/Clip3/m27/m27_1/c9", 5, {}},        // clear, green, yellow, pink
        {"Level1/Clip2/m19/m19_1/c3", 2, {}},        // up and struck
        {"Level1/Clip2/m21/m21_1/c5", 2, {}},        // dark and lit
        {"Level1/Clip1/m1/m1_1/c12", 2, {}},
        {"Level1/Clip3/m28/m28_2/door", 1, {{"a1", 1}, {"a2", 2}, {"a3", {}}, {"a4", {}}}},
        {"Level1/IN_WIN_PAN/in_1", 1, {{"a1", 1}, {"a2", 2}, {"a3", {}}}},
        {"Level1/Clip2/m10/m10_2", 3, {{"a1", 1}, {"a2", 2}, {"a3", 3}}},
        {"Level1/Clip2/m19/m19_2", 3, {{"a1", 1}, {"a2", 2}, {"a3", 3}}},
    };
    art::Expectations e;
    for (const Case& c : cases) e.symbols.push_back({c.path, c.labels, {}, c.minFrames});
    for (const auto& p : art::validate(art, e)) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace lh::test
