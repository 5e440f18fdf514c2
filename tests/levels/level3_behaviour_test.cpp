// Level 3's own behaviour through the real shell, art and Level3: the star map's tile swap, the
// moon box's two gates, the six-pointed star spoiled by an early press, the star ring's reset,
// and a game continued with the roof door already open.
#include <gtest/gtest.h>

#include <vector>

#include "level3_fixture.h"
#include "zoomshots/puzzles.h"

namespace lh::test {
namespace {

// ---- the star map's tiles (zoom shot 16)

class Level3Tiles : public Level3Test {
protected:
    void SetUp() override {
        newGame();
        grant({17});  // the comet is in: the doors open straight onto the tiles
        open(16);
        tap(puzzle(16) + "/clickmc");
        ASSERT_EQ(clip(puzzle(16))->currentLabel(), "a4");
    }
    std::vector<int> frames() {
        std::vector<int> out;
        for (int i = 1; i <= 12; ++i) out.push_back(frameOf(tile(i)));
        return out;
    }
    static std::vector<int> start() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}; }
    // Swaps of neighbours that turn the start into the answer, all but the last one (12, 11).
    void allButTheLastSwap() {
        const std::vector<std::pair<int, int>> swaps = {
            {11, 10}, {10, 6}, {6, 2}, {2, 1}, {7, 3}, {3, 2}, {11, 7}, {7, 8}, {8, 4}, {11, 10}, {10, 6},
            {6, 5},   {10, 6}, {9, 10}, {10, 11}, {11, 12}, {12, 8}, {12, 11}, {11, 10}, {10, 9}, {11, 10}};
        for (auto [a, b] : swaps) {
            tap(tile(a));
            tap(tile(b));
            wait(450);
        }
    }
};

TEST_F(Level3Tiles, StartOnTheirOwnFramesWithInputOn) {
    EXPECT_EQ(frames(), start());
    EXPECT_TRUE(inputOn());
}

TEST_F(Level3Tiles, NeighboursSlideToEachOthersPlaceAndComeHomeSwapped) {
    auto t1 = clip(tile(1)), t5 = clip(tile(5));
    const double x1 = t1->x(), y1 = t1->y(), y5 = t5->y();
    tap(tile(1));
    EXPECT_TRUE(t1->glow().active());
    tap(tile(5));  // the tile below
    EXPECT_TRUE(t5->glow().active());
    EXPECT_FALSE(inputOn());
    wait(200);
    EXPECT_GT(t1->y(), y1) << "tile 1 is on its way down";
    EXPECT_LT(t1->y(), y5);
    EXPECT_EQ(t1->x(), x1);
    EXPECT_FALSE(inputOn());
    wait(250);
    auto f = start();
    std::swap(f[0], f[4]);
    EXPECT_EQ(frames(), f);
    EXPECT_EQ(t1->y(), y1) << "the tiles themselves stay where they hang";
    EXPECT_EQ(t5->y(), y5);
    EXPECT_FALSE(t1->glow().active());
    EXPECT_FALSE(t5->glow().active());
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(flag(18), 0);
}

// A second tap on a tile that is not a neighbour, or on the selected tile itself, swaps nothing:
// the selection glows 50 ms more with input off, then is dropped.
TEST_F(Level3Tiles, ASecondTapOffTheNeighboursDropsTheSelection) {
    for (int second : {6, 1, 12}) {
        SCOPED_TRACE("tile 1, then tile " + std::to_string(second));
        tap(tile(1));
        tap(tile(second));
        EXPECT_FALSE(inputOn());
        EXPECT_TRUE(clip(tile(1))->glow().active());
        if (second != 1) {
            EXPECT_FALSE(clip(tile(second))->glow().active()) << "the second tile is not selected";
        }
        wait(60);
        EXPECT_TRUE(inputOn());
        EXPECT_FALSE(clip(tile(1))->glow().active());
        EXPECT_EQ(frames(), start());
    }
    // Nothing is left selected: the next two taps on neighbours swap them.
    tap(tile(2));
    tap(tile(3));
    wait(450);
    auto f = start();
    std::swap(f[1], f[2]);
    EXPECT_EQ(frames(), f);
}

TEST_F(Level3Tiles, LeavingTheInnerViewSendsEveryTileBackToItsStart) {
    tap(tile(1));
    tap(tile(2));
    wait(450);
    tap(tile(7));  // a selection still open when leaving
    ASSERT_NE(frames(), start());
    down();
    EXPECT_EQ(clip(puzzle(16))->currentLabel(), "a1");
    EXPECT_EQ(level()->openShot(), 16) << "the first press only leaves the inner view";
    tap(puzzle(16) + "/clickmc");
    EXPECT_EQ(frames(), start());
    EXPECT_FALSE(clip(tile(7))->glow().active());
    tap(tile(3));
    tap(tile(4));
    wait(450);
    auto f = start();
    std::swap(f[2], f[3]);
    EXPECT_EQ(frames(), f) << "the old selection is gone with the old tiles";
}

TEST_F(Level3Tiles, TheWholePictureSolvesAtOnceAndTheTilesStopAnswering) {
    allButTheLastSwap();
    ASSERT_EQ(flag(18), 0);
    tap(tile(12));
    tap(tile(11));
    wait(430);  // the slides have just arrived
    EXPECT_EQ(flag(18), 1);
    EXPECT_GE(clip(puzzle(16))->currentFrame(), *clip(puzzle(16))->frameOf("a5")) << "no delay before the picture shines";
    EXPECT_FALSE(inputOn());
    wait(1000);
    EXPECT_EQ(clip(puzzle(16))->currentLabel(), "a6");
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(clip(puzzle(16) + "/obj6_0")->visible());
}

// The tap that starts the last swap solves the picture: a game saved while the tiles still
// slide comes back with the star map open on its prize, not on the tiles' start.
TEST_F(Level3Tiles, SavedWhileTheLastSwapSlidesKeepsTheSolve) {
    allButTheLastSwap();
    tap(tile(12));
    tap(tile(11));
    EXPECT_EQ(flag(18), 1) << "set by the tap that makes the picture whole";
    wait(200);  // the tiles half way
    run("deactivate");

    restart();
    toIntroPage();
    tap("LOADBTN");
    EXPECT_EQ(flag(18), 1);
    ASSERT_EQ(level()->openShot(), 16);
    EXPECT_EQ(clip(puzzle(16))->currentLabel(), "a7") << "the map hangs whole, framed, beside its open drawer";
    EXPECT_TRUE(clip(puzzle(16) + "/obj6_0")->visible());
}

TEST_F(Level3Test, TheCometCountsOnlyOnTheOpenDoorsOfTheStarMap) {
    newGame();
    grant({}, {17});
    open(16);
    drag(17, puzzle(16) + "/clickmc");
    EXPECT_EQ(flag(17), 0) << "the doors are still shut";
    wait(300);  // the comet slides back to its slot
    EXPECT_TRUE(clip("PAN_MC/CONT_MC/md17")->visible());
    tap(puzzle(16) + "/clickmc");
    drop(17, 16, 600);
    EXPECT_EQ(flag(17), 1);
    EXPECT_EQ(clip(puzzle(16))->currentLabel(), "a4");
    EXPECT_TRUE(inputOn());
}

// ---- the moon box's dials (zoom shot 24): full, first quarter, last quarter, and two gates

struct MoonGates {
    std::vector<int> seen;  // the sketch (7) and the torn corner (20)
    bool solves;
};

class Level3MoonBox : public Level3Test, public ::testing::WithParamInterface<MoonGates> {};

TEST_P(Level3MoonBox, CountsOnlyOnceTheSketchAndTheTornCornerHaveBeenSeen) {
    newGame();
    for (int f : GetParam().seen) levelAccess()->setFlag(f);
    open(24);
    tap(puzzle(24) + "/clickmc");
    turn(24, 1, 5);
    turn(24, 2, 3);
    turn(24, 3, 7);
    wait(1000);
    EXPECT_EQ(flag(26), GetParam().solves ? 1 : 0);
    EXPECT_EQ(clip(puzzle(24))->currentLabel(), GetParam().solves ? "a4" : "a2");
    EXPECT_TRUE(inputOn());
}

INSTANTIATE_TEST_SUITE_P(Gates, Level3MoonBox,
                         ::testing::Values(MoonGates{{}, false}, MoonGates{{7}, false}, MoonGates{{20}, false},
                                           MoonGates{{7, 20}, true}),
                         [](const auto& info) {
                             std::string name;
                             for (int f : info.param.seen) name += (name.empty() ? "flag" : "_") + std::to_string(f);
                             return name.empty() ? std::string("none_seen") : name;
                         });

// What cannot be solved yet looks it: the planet chest's dials stay dim until the alcove is
// lit by the hung lantern, the moon box's until both its clues were looked at.
struct GatedCloseUp {
    int zoom;
    int dials;
    std::vector<int> gates;
};

class Level3Gates : public Level3Test, public ::testing::WithParamInterface<GatedCloseUp> {};

TEST_P(Level3Gates, DialsAreDimUntilEveryGateIsOpen) {
    const auto& g = GetParam();
    newGame();
    for (std::size_t open = 0; open <= g.gates.size(); ++open) {
        if (open > 0) levelAccess()->setFlag(g.gates[open - 1]);
        Level3Test::open(g.zoom);
        tap(puzzle(g.zoom) + "/clickmc");
        const double want = open == g.gates.size() ? 1.0 : zs::kAsleepAlpha;
        for (int i = 1; i <= g.dials; ++i)
            EXPECT_DOUBLE_EQ(clip(control(g.zoom, i))->alpha(), want) << "dial " << i << " with " << open << " gates open";
        down();
        down();
    }
}

INSTANTIATE_TEST_SUITE_P(Level3, Level3Gates,
                         ::testing::Values(GatedCloseUp{10, 3, {3}}, GatedCloseUp{24, 3, {7, 20}}),
                         [](const auto& info) { return "zoom" + std::to_string(info.param.zoom); });

TEST_F(Level3Test, MoonBoxSleepsUntilBothGatesAreSeen) {
    newGame();
    grant({7});
    open(24);
    tap(puzzle(24) + "/clickmc");
    tap(control(24, 1));
    wait(300);
    EXPECT_EQ(frameOf(control(24, 1)), 1) << "one gate still shut: the dial does not turn";
    levelAccess()->setFlag(20);  // the torn corner seen meanwhile: the dials wake where they are
    EXPECT_EQ(clip(control(24, 1))->alpha(), 1.0);
    turn(24, 1, 5);
    turn(24, 2, 3);
    turn(24, 3, 7);
    wait(300);
    EXPECT_FALSE(inputOn()) << "solved: the lid is about to open";
    wait(700);
    EXPECT_EQ(flag(26), 1);
    EXPECT_TRUE(clip(puzzle(24) + "/obj5_0")->visible());
}

// ---- the six-pointed star (zoom shot 26): six presses once the planisphere shows VI

TEST_F(Level3Test, SixPointedStarPressedBeforeThePlanisphereSleepsAndCountsNothing) {
    newGame();
    open(26);
    press(26, 1);  // flag 16 still 0: the star does not budge
    EXPECT_LE(clip(control(26, 1))->alpha(), zs::kAsleepAlpha);
    levelAccess()->setFlag(16);
    press(26, 1, 5);
    EXPECT_EQ(flag(28), 0);
    tap(control(26, 1));
    EXPECT_EQ(flag(28), 1) << "set by the sixth press itself";
    EXPECT_FALSE(inputOn());
    wait(1000);
    EXPECT_EQ(clip(puzzle(26))->currentLabel(), "a3");
    EXPECT_TRUE(inputOn());
}

// ---- the ring of five stars (zoom shot 28): 1, 3, 5, 4, 2 once the star projector has shown it

class Level3StarRing : public Level3Test {
protected:
    void SetUp() override { newGame(); }
    void enter() {
        open(28);
        tap(puzzle(28) + "/clickmc");
    }
    std::vector<int> frames() {
        std::vector<int> out;
        for (int i = 1; i <= 5; ++i) out.push_back(frameOf(control(28, i)));
        return out;
    }
};

TEST_F(Level3StarRing, AWrongPressLightsItsStarThenPutsOutTheRing) {
    grant({4});
    enter();
    press(28, 1);
    press(28, 3);
    tap(control(28, 4));  // the third star should have been 5
    EXPECT_EQ(frames(), (std::vector<int>{2, 1, 2, 2, 1}));
    EXPECT_TRUE(clip(control(28, 4))->glow().active());
    EXPECT_FALSE(inputOn());
    wait(310);
    EXPECT_EQ(frames(), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_TRUE(inputOn());
    // The next press counts as the first again.
    for (int b : {1, 3, 5, 4}) press(28, b);
    tap(control(28, 2));
    EXPECT_EQ(flag(32), 1);
    wait(1200);
    EXPECT_EQ(clip(puzzle(28))->currentLabel(), "a4");
}

TEST_F(Level3StarRing, BeforeTheStarProjectorTheRingSleeps) {
    enter();
    tap(control(28, 1));
    EXPECT_EQ(frames(), (std::vector<int>{1, 1, 1, 1, 1}));
    for (int b : {1, 3, 5, 4, 2}) press(28, b);
    EXPECT_EQ(frames(), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(flag(32), 0);
}

// ---- the roof door (zoom shot 27)

TEST_F(Level3Test, KeyClosesTheDoorsCloseUpAfter70msAndTheDoorSwingsOpen) {
    newGame();
    grant({}, {18});
    open(27);
    drop(18, 27, 0);
    EXPECT_EQ(flag(29), 1);
    const auto& m27 = clip(puzzle(27));
    wait((*m27->frameOf("a3") - 1) * 1000 / 30 - 40);
    EXPECT_EQ(level()->openShot(), 27) << "still open while the key turns";
    wait(150);
    EXPECT_EQ(flag(30), 1);
    EXPECT_EQ(level()->openShot(), 0) << "closed by itself";
    EXPECT_EQ(flag(31), 1);
    EXPECT_FALSE(clip("RightBtn")->visible());
    EXPECT_FALSE(clip("LeftBtn")->visible());
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(level()->zoomShotDone().at(27), 1);
}

// A game saved once the door had opened comes back to the ad break when the dome is entered,
// not to the door's swing, and the ad break ends on the complete page.
TEST_F(Level3Test, ContinuedWithTheDoorOpenTheDomeRunsTheAdBreakAgain) {
    newGame();
    grant({29, 30, 31});
    tap("HOME_BTN");
    tap("HomeMc/hmeYesBtn");
    run("tap-clip L3\nwait 3000");
    ASSERT_EQ(clip("LOADBTN")->currentFrame(), 2);
    tap("LOADBTN");
    EXPECT_EQ(clip("")->currentLabel(), "a1");
    EXPECT_EQ(shell().rootClip()->child("nMc")->currentLabel(), "a1") << "no ad break in the study";
    toRoom(3);
    EXPECT_EQ(clip(closed(27) + "/door")->currentLabel(), "a3");
    EXPECT_TRUE(shell().rootClip()->child("nMc")->visible());
    EXPECT_EQ(shell().rootClip()->child("nMc")->currentLabel(), "a2");
    EXPECT_FALSE(inputOn());
    run("wait 2000\nads dismiss\nwait 2000");
    EXPECT_EQ(clip("")->currentLabel(), "FinalPage");
    EXPECT_TRUE(inputOn());
}

}  // namespace
}  // namespace lh::test
