// Level 3's art against what its tables make the code reach for, its close-ups against the
// way they are played, and the art file against the generator that writes it.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/game.h"
#include "assets/validator.h"
#include "engine/level_art_needs.h"
#include "level3_fixture.h"
#include "levels/level3_tile_swap.h"

namespace lh::test {
namespace {

// The symbol placed at an instance path below a symbol ("Level3/Clip1/m3/m3_1").
const Symbol* symbolAt(const Library& lib, const std::string& path) {
    std::istringstream parts(path);
    std::string part;
    std::getline(parts, part, '/');
    const Symbol* s = lib.find(part);
    while (s && std::getline(parts, part, '/')) {
        const Symbol* next = nullptr;
        for (const Placement& p : s->placements)
            if (p.name == part) next = lib.find(p.symbol);
        s = next;
    }
    return s;
}

const Library& art() {
    static const Library lib = loadArt(defaultAssetDir());
    return lib;
}

TEST(Level3Art, HoldsEveryNameLabelAndFrameTheTablesNeed) {
    for (const auto& p : art::validate(art(), levelArtNeeds(gameLevelTables(3)))) ADD_FAILURE() << p;
}

// Wherever a close-up plays on from a label (a drop, a solved puzzle, a replay), the labels
// come in timeline order and something moves before the clip stops: an animation, not a jump.
TEST(Level3Art, CloseUpsAnimateBetweenTheLabelsTheyPlayThrough) {
    struct Stretch {
        std::string path, from, to;
    };
    std::vector<Stretch> stretches;
    const LevelData d = gameLevelTables(3);
    using K = zs::LabelAction::Kind;
    for (int n = 1; n <= d.zoomCount; ++n) {
        const std::string pc = "Level3/" + Level3Test::puzzle(n);
        const auto& labels = d.zoomShots[n].labels;
        for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
            if (labels[i].kind != K::Mark && labels[i].kind != K::Lock) continue;
            std::size_t j = i + 1;
            while (j < labels.size() && (labels[j].kind == K::Mark || labels[j].kind == K::Lock)) ++j;
            if (j < labels.size()) stretches.push_back({pc, "a" + std::to_string(i + 1), "a" + std::to_string(j + 1)});
        }
    }
    stretches.push_back({"Level3/Clip3/m27/m27_2/door", "a2", "a3"});

    for (const auto& s : stretches) {
        const Symbol* sym = symbolAt(art(), s.path);
        ASSERT_NE(sym, nullptr) << s.path;
        auto a = sym->frameOf(s.from), b = sym->frameOf(s.to);
        ASSERT_TRUE(a && b) << s.path << " " << s.from << " " << s.to;
        EXPECT_GE(*b - *a, 6) << s.path << ": " << s.from << " to " << s.to << " is over too soon";
        bool moves = false;
        for (const Placement& p : sym->placements)
            for (const Keyframe& k : p.keys) moves = moves || (k.frame > *a && k.frame <= *b);
        EXPECT_TRUE(moves) << s.path << ": nothing moves from " << s.from << " to " << s.to;
    }
}

// The star map is cut into pieces named for their row and column in the picture. Frame p of a
// tile shows the piece that belongs where the answer names p: with the answer's frames on the
// tiles (numbered row by row, four to a row), every tile shows the piece of its own place.
TEST(Level3Art, StarMapTilesMakeThePictureInTheAnswersOrder) {
    const Symbol* tile = symbolAt(art(), "Level3/" + Level3Test::tile(1));
    ASSERT_NE(tile, nullptr);
    const LevelData d = gameLevelTables(3);
    const auto& answer = std::dynamic_pointer_cast<TileSwap>(d.zoomShots[16].puzzle)->def().answer;
    ASSERT_EQ(answer.size(), 12u);
    std::set<std::string> pieces;
    for (int i = 1; i <= 12; ++i) {
        const int frame = answer[i - 1];
        std::string piece;
        for (const Placement& p : tile->placements)
            if (p.frames.covers(frame)) piece = p.symbol;
        const std::string own = "L3PieceR" + std::to_string((i - 1) / 4 + 1) + "C" + std::to_string((i - 1) % 4 + 1);
        EXPECT_EQ(piece, own) << "tile m" << i << " on frame " << frame;
        EXPECT_NE(art().find(own), nullptr) << own;
        pieces.insert(piece);
    }
    EXPECT_EQ(pieces.size(), 12u) << "every piece once";
    // And the tiles hang in that grid: four to a row, rows below each other.
    const Symbol* closeUp = symbolAt(art(), "Level3/" + Level3Test::puzzle(16));
    ASSERT_NE(closeUp, nullptr);
    auto at = [&](int i) {
        for (const Placement& p : closeUp->placements)
            if (p.name == "m" + std::to_string(i)) return p.keys.front();
        ADD_FAILURE() << "no tile m" << i;
        return Keyframe{};
    };
    for (int i = 1; i <= 12; ++i) {
        if (i % 4 != 1) {
            EXPECT_GT(at(i).x, at(i - 1).x) << "m" << i;
            EXPECT_EQ(at(i).y, at(i - 1).y) << "m" << i;
        }
        if (i > 4) {
            EXPECT_GT(at(i).y, at(i - 4).y) << "m" << i;
            EXPECT_EQ(at(i).x, at(i - 4).x) << "m" << i;
        }
    }
}

}  // namespace
}  // namespace lh::test
