// Every gated puzzle of the three levels, opened before its gate: its controls look asleep,
// a tap on one shakes it and changes nothing; the moment the gate opens (while the close-up
// is up) the controls look alive and answer.
#include <cmath>

#include "tests/support/play_fixture.h"
#include "zoomshots/puzzles.h"

namespace lh::test {
namespace {

struct GatedPuzzle {
    const char* name;
    int level;
    int n;                   // the zoom shot
    std::vector<int> ready;  // flags the close-up needs before it shows its controls
};

void PrintTo(const GatedPuzzle& p, std::ostream* out) { *out << p.name; }

class GatedControls : public PlayTest, public ::testing::WithParamInterface<GatedPuzzle> {
public:
    GatedControls() : PlayTest(GetParam().level) {}

    const zs::Puzzle& puzzleOf(int z) { return *level()->tables().zoomShots.at(static_cast<std::size_t>(z)).puzzle; }
    std::vector<std::string> controls(int z) {
        std::vector<std::string> out;
        for (const std::string& control : puzzleOf(z).description().controls) out.push_back(puzzle(z) + "/" + control);
        return out;
    }
    // Opens the close-up and taps through its lid or face until its first control is armed.
    void reachControls(int z) {
        toRoom(roomOf(level()->tables(), z));
        open(z);
        for (int i = 0; i < 3; ++i) {
            auto c1 = clip(puzzle(z))->child("c1");
            if (c1 && c1->buttonMode()) return;
            auto lid = clip(puzzle(z))->child("clickmc");
            if (!lid) break;
            tap(puzzle(z) + "/clickmc");
            wait(100);
        }
        ASSERT_TRUE(clip(puzzle(z) + "/c1")->buttonMode()) << "the controls never came up";
    }
    std::vector<int> frames(const std::vector<std::string>& cs) {
        std::vector<int> out;
        for (const auto& c : cs) out.push_back(clip(c)->currentFrame());
        return out;
    }
};

TEST_P(GatedControls, LookAsleepAndStayPutUntilTheGateOpensThenComeAlive) {
    const GatedPuzzle& p = GetParam();
    newGame();
    for (int f : p.ready) levelAccess()->setStoredFlag(f, 1);
    reachControls(p.n);
    const auto cs = controls(p.n);
    ASSERT_FALSE(cs.empty());
    for (const auto& c : cs) EXPECT_LE(clip(c)->alpha(), zs::kAsleepAlpha) << c << " looks alive before its gate";

    // A tap on a sleeping control: it shakes and comes to rest where it was; nothing changes.
    const auto before = frames(cs);
    const auto flags = level()->progressFlags();
    const double home = clip(cs[0])->x();
    const std::size_t heard = sounds().size();
    tap(cs[0]);
    wait(40);
    EXPECT_NE(clip(cs[0])->x(), home) << "no visible answer to the tap";
    EXPECT_GT(sounds().size(), heard) << "no sound for the tap";
    wait(500);
    EXPECT_EQ(clip(cs[0])->x(), home);
    EXPECT_EQ(frames(cs), before) << "a sleeping control moved";
    EXPECT_EQ(level()->progressFlags(), flags);
    EXPECT_FALSE(clip(cs[0])->glow().active());
    EXPECT_TRUE(inputOn());

    // The gates open while the close-up is up: the controls wake at once.
    for (int g : puzzleOf(p.n).gates()) levelAccess()->setFlag(g);
    wait(40);
    for (const auto& c : cs) EXPECT_EQ(clip(c)->alpha(), 1.0) << c << " still looks asleep";
    tap(cs[0]);
    EXPECT_TRUE(frames(cs) != before || clip(cs[0])->glow().active()) << "an awake control does not answer";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GatedControls,
    ::testing::Values(GatedPuzzle{"L1WindowPanes", 1, 1}, GatedPuzzle{"L1LeverChest", 1, 2},
                      GatedPuzzle{"L1Strongbox", 1, 8}, GatedPuzzle{"L1SignalBox", 1, 15},
                      GatedPuzzle{"L1SignalLamps", 1, 21}, GatedPuzzle{"L1ButtonBox", 1, 22},
                      GatedPuzzle{"L1WallCabinet", 1, 24}, GatedPuzzle{"L1NinePanes", 1, 27},
                      GatedPuzzle{"L2SeaChest", 2, 3}, GatedPuzzle{"L2Chronometer", 2, 4},
                      GatedPuzzle{"L2TilePanel", 2, 5}, GatedPuzzle{"L2Barometer", 2, 8},
                      GatedPuzzle{"L2LeverBox", 2, 16}, GatedPuzzle{"L2FogBell", 2, 20},
                      GatedPuzzle{"L2Lockbox", 2, 21}, GatedPuzzle{"L2SignalConsole", 2, 22},
                      GatedPuzzle{"L2ColourKeys", 2, 24}, GatedPuzzle{"L2SeaSignChest", 2, 26},
                      GatedPuzzle{"L2Strongbox", 2, 27}, GatedPuzzle{"L3BellCabinet", 3, 5},
                      // the wall safe shows its knob once its plate is off (flag 9)
                      GatedPuzzle{"L3WallSafe", 3, 9, {9}}, GatedPuzzle{"L3PlanetsChest", 3, 10},
                      GatedPuzzle{"L3StarLamps", 3, 14}, GatedPuzzle{"L3DomeLamps", 3, 20},
                      GatedPuzzle{"L3MoonBox", 3, 24}, GatedPuzzle{"L3SixPointedStar", 3, 26},
                      GatedPuzzle{"L3StarRing", 3, 28}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
