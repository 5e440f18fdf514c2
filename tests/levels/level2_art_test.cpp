// Level 2's art against what its tables make the code reach for, its timelines against the
// way the close-ups are played, and the art file against the generator that writes it.
#include <gtest/gtest.h>

#include <sstream>

#include "app/game.h"
#include "assets/validator.h"
#include "engine/level_art_needs.h"
#include "level2_fixture.h"

namespace lh::test {
namespace {

TEST(Level2Art, HoldsEveryNameLabelAndFrameTheTablesNeed) {
    Library art = loadArt(defaultAssetDir());
    for (const auto& p : art::validate(art, levelArtNeeds(gameLevelTables(2)))) ADD_FAILURE() << p;
}

// Where a close-up plays on from one label to another, the labels come in timeline order
// and something moves in between: a short animation, not a jump.
TEST(Level2Art, CloseUpsAnimateBetweenTheLabelsTheyPlayThrough) {
    Library art = loadArt(defaultAssetDir());
    struct Stretch { std::string path; std::string from, to; };
    std::vector<Stretch> stretches;
    const LevelData d = gameLevelTables(2);
    for (int n = 1; n <= d.zoomCount; ++n) {
        const std::string pc = "Level2/Clip" + std::to_string(level2Room(n)) + "/m" + std::to_string(n) + "/m" +
                               std::to_string(n) + "_1";
        const auto& labels = d.zoomShots[n].labels;
        // From the label a drop or a solve plays into up to the next one that stops.
        for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
            using K = zs::LabelAction::Kind;
            if (labels[i].kind != K::Mark && labels[i].kind != K::Lock) continue;
            std::size_t j = i + 1;
            while (j < labels.size() && (labels[j].kind == K::Mark || labels[j].kind == K::Lock ||
                                         labels[j].kind == K::ContinueIf))
                ++j;
            if (j < labels.size())
                stretches.push_back({pc, "a" + std::to_string(i + 1), "a" + std::to_string(j + 1)});
        }
    }
    stretches.push_back({"Level2/IN_WIN_PAN/in_1", "a2", "a3"});
    stretches.push_back({"Level2/Clip2/m13/m13_2/door", "a2", "a3"});
    ASSERT_GE(stretches.size(), 27u);

    for (const auto& s : stretches) {
        const Symbol* sym = symbolAt(art, s.path);
        ASSERT_NE(sym, nullptr) << s.path;
        auto a = sym->frameOf(s.from), b = sym->frameOf(s.to);
        ASSERT_TRUE(a && b) << s.path << " " << s.from << " " << s.to;
        EXPECT_GE(*b - *a, 6) << s.path << ": " << s.from << " to " << s.to << " is over too soon";
        bool moves = false;
        for (const Placement& p : sym->placements)
            for (const Keyframe& k : p.keys)
                moves = moves || (k.frame > *a && k.frame <= *b);
        EXPECT_TRUE(moves) << s.path << ": nothing moves from " << s.from << " to " << s.to;
    }
}

}  // namespace
}  // namespace lh::test
