// Level 2's own cases, played through the real shell and art: the loose items, the two
// close-ups of the inspect window, the signal console's glow sequence, the tide clock's
// lamps and the tower door in the middle room view. The puzzles' gates are in
// level2_clues_test.cpp, with the answers the art shows.
#include "level2_fixture.h"
#include "levels/level2_glow_sequence.h"

namespace lh::test {
namespace {

class Level2Play : public Level2Test {
protected:
    void SetUp() override { newGame(); }
    void openIn(int n) {
        toRoom(level2Room(n));
        open(n);
        ASSERT_EQ(level()->openShot(), n);
    }
    bool glowIs(const std::string& path, const Glow& g) {
        const Glow& have = clip(path)->glow();
        return have.active() && have.color == g.color && have.inner == g.inner;
    }
    bool glowOff(const std::string& path) { return !clip(path)->glow().active(); }
};

// ---------------------------------------------------------------------------- drops a little off

// The lens dropped on the spyglass in the room view: its close-up opens and takes it once the
// cap is off; with the cap still on, the close-up shows the cap and the lens comes back.
TEST_F(Level2Play, TheLensDroppedOnTheSpyglassInTheRoomOpensItsCloseUp) {
    for (const bool capOff : {true, false}) {
        SCOPED_TRACE(capOff ? "cap off" : "cap on");
        restart();
        newGame();
        if (capOff) grant({6});
        grant({}, {3});
        toRoom(2);
        drag(3, "Clip2/m11");
        EXPECT_EQ(level()->openShot(), 11);
        EXPECT_EQ(flag(7), capOff ? 1 : 0);
        wait(1000);
        EXPECT_EQ(held(3), !capOff);
        EXPECT_TRUE(inputOn());
    }
}

// The crowbar let go over the middle of the nailed board, not quite at the gap at its end.
TEST_F(Level2Play, TheCrowbarOnTheMiddleOfTheBoardLiftsIt) {
    grant({}, {17});
    openIn(6);
    const Point middle = clip(puzzle(6))->stageTransform().apply({345, 220});
    ASSERT_FALSE(clip(puzzle(6) + "/hitMc")->stageBounds().contains(middle));
    const std::string at = std::to_string(middle.x) + " " + std::to_string(middle.y);
    run("press-clip " + L + icon(17) + "\nmove " + at + "\nwait 100\nrelease " + at);
    EXPECT_EQ(flag(28), 1);
}

// The strongbox's dials sleep until the letter's figures are found; found with the strongbox
// open (the magnifier over the letter in the inspect window), they wake where they stand, at
// I I I, and the figures open the box without leaving it.
TEST_F(Level2Play, TheStrongboxWakesWhenTheLettersFiguresAreFoundWithItOpen) {
    grant({}, {15, 14});
    openIn(27);
    tap(puzzle(27) + "/clickmc");
    const std::string c1 = puzzle(27) + "/c1";
    EXPECT_LE(clip(c1)->alpha(), zs::kAsleepAlpha);
    pressIcon(15);
    drag(14, "IN_WIN_PAN/in_1/hitMc");
    wait(2000);
    ASSERT_EQ(flag(25), 1) << "the figures found";
    tap("CloseBtn");
    EXPECT_EQ(clip(c1)->alpha(), 1.0);
    EXPECT_EQ(level()->openShot(), 27) << "still at the strongbox";
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(clip(puzzle(27) + "/c" + std::to_string(i))->currentFrame(), 1);
    press(27, {2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4}, 0);  // 1 7 9 5
    EXPECT_EQ(flag(26), 1);
}

// ---------------------------------------------------------------------------- loose items

TEST_F(Level2Play, LooseItemsLieInTheirRoomUntilTakenAndStayGoneAfter) {
    struct Case { int room; int item; };
    for (const Case c : {Case{1, 1}, Case{3, 15}}) {
        SCOPED_TRACE(c.item);
        const std::string pick = "Clip" + std::to_string(c.room) + "/obj" + std::to_string(c.item) + "_0";
        toRoom(c.room);
        ASSERT_TRUE(clip(pick)->visible());
        tap(pick);
        wait(600);
        EXPECT_EQ(level()->takenFlags()[c.item], 1);
        EXPECT_TRUE(held(c.item));
        EXPECT_FALSE(clip(pick)->visible());
        // Turned away and back: the room's clip is new, and the item is not offered again.
        toRoom(2);
        toRoom(c.room);
        EXPECT_FALSE(clip(pick)->visible());
    }
    EXPECT_EQ(level()->heldItems(), (std::vector<int>{15, 1}));
}

// ---------------------------------------------------------------------------- inspect window

TEST_F(Level2Play, LetterCloseUpRevealsItsFiguresUnderTheMagnifierOnce) {
    grant({}, {15, 14});
    tap(icon(15));
    ASSERT_EQ(clip("IN_WIN_PAN")->currentLabel(), "a1");
    EXPECT_TRUE(clip("CloseBtn")->visible());
    EXPECT_EQ(clip("IN_WIN_PAN/in_1")->currentLabel(), "a1");

    drag(14, "IN_WIN_PAN/in_1/hitMc", 0);
    EXPECT_EQ(flag(25), 1);
    EXPECT_FALSE(inputOn()) << "locked while the magnifier moves";
    EXPECT_FALSE(held(14));
    wait(1000);
    EXPECT_EQ(clip("IN_WIN_PAN/in_1")->currentLabel(), "a3");
    EXPECT_TRUE(inputOn());

    // Closed and opened again: straight at the figures, input left on.
    tap("CloseBtn");
    EXPECT_EQ(clip("IN_WIN_PAN")->currentLabel(), "empty");
    tap(icon(15));
    EXPECT_EQ(clip("IN_WIN_PAN/in_1")->currentLabel(), "a3");
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(held(15)) << "the letter is kept until the strongbox is opened";
}

// The clue sends the player to the letter's corner: the magnifier is taken there, and over
// any other part of the sheet, as well as in its middle.
TEST_F(Level2Play, MagnifierIsTakenAnywhereOverTheLetter) {
    const struct { const char* where; double fx, fy; } spots[] = {
        {"the corner figures", 0.08, 0.92}, {"top left", 0.1, 0.08}, {"top right", 0.9, 0.1}, {"bottom right", 0.9, 0.9}};
    for (const auto& spot : spots) {
        SCOPED_TRACE(spot.where);
        restart();
        newGame();
        grant({}, {15, 14});
        tap(icon(15));
        const Rect sheet = clip("IN_WIN_PAN/in_1")->stageBounds();
        const Point p{sheet.x + sheet.w * spot.fx, sheet.y + sheet.h * spot.fy};
        const std::string at = std::to_string(p.x) + " " + std::to_string(p.y);
        run("press-clip " + L + icon(14) + "\nmove " + at + "\nrelease " + at);
        EXPECT_EQ(flag(25), 1);
    }
}

// Each pull rings the bell: it swings and comes to rest, and the plate counts the pulls of
// this opening (a new opening counts from nought, as the puzzle starts over).
TEST_F(Level2Play, FogBellSwingsAndCountsItsPulls) {
    grant({14});
    openIn(20);
    const std::string count = puzzle(20) + "/count", bell = puzzle(20) + "/swing";
    EXPECT_EQ(clip(count)->text().value_or("0"), "0");
    for (int pull = 1; pull <= 3; ++pull) {
        tap(puzzle(20) + "/c1");
        EXPECT_EQ(clip(count)->text(), std::to_string(pull));
        EXPECT_NE(clip(bell)->rotation(), 0) << "pull " << pull;
        wait(400);
        EXPECT_EQ(clip(bell)->rotation(), 0) << "pull " << pull;
    }
    down();
    open(20);
    EXPECT_EQ(clip(count)->text(), "0");
}

TEST_F(Level2Play, ReadingTheSignalBookIsTheStepAndLasts) {
    grant({}, {18});
    EXPECT_EQ(flag(29), 0);
    tap(icon(18));
    EXPECT_EQ(clip("IN_WIN_PAN")->currentLabel(), "a2");
    EXPECT_EQ(flag(29), 1);
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(level()->dragging()) << "the book is read, never dragged";
    tap("CloseBtn");
    EXPECT_EQ(flag(29), 1);
    EXPECT_TRUE(held(18));
}

TEST_F(Level2Play, OneCloseUpOpenKeepsTheOtherItemFromSwitchingIt) {
    grant({}, {15, 18});
    struct Case { int first, second; const char* label; };
    for (const Case c : {Case{15, 18, "a1"}, Case{18, 15, "a2"}}) {
        SCOPED_TRACE(c.first);
        tap(icon(c.first));
        ASSERT_EQ(clip("IN_WIN_PAN")->currentLabel(), c.label);
        tap(icon(c.second));
        EXPECT_EQ(clip("IN_WIN_PAN")->currentLabel(), c.label);
        EXPECT_FALSE(level()->dragging());
        EXPECT_TRUE(clip(icon(c.second))->visible());
        // Over a room turn it stays up with its close button; its own item keeps it open.
        toRoom(2);
        EXPECT_TRUE(clip("CloseBtn")->visible());
        EXPECT_EQ(clip("IN_WIN_PAN")->currentLabel(), c.label);
        tap(icon(c.first));
        EXPECT_TRUE(clip("CloseBtn")->visible());
        tap("CloseBtn");
        toRoom(1);
    }
}

// ---------------------------------------------------------------------------- glow sequence

class Level2SignalConsole : public Level2Play {
protected:
    void openConsole(bool bookRead) {
        if (bookRead) grant({29}, {18});
        else grant({}, {18});
        openIn(22);
        tap(puzzle(22) + "/clickmc");
        ASSERT_EQ(clip(puzzle(22))->currentLabel(), "a2");
    }
    std::string lamp(int i) { return puzzle(22) + "/c" + std::to_string(i); }
    void flash(std::initializer_list<int> lamps) {
        for (int i : lamps) tap(lamp(i));
    }
};

TEST_F(Level2SignalConsole, RightFlashesStayGreenAndNeedNoWait) {
    openConsole(true);
    flash({1, 1, 2, 2, 3});
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(glowIs(lamp(i), rightPressGlow())) << i;
    EXPECT_TRUE(glowOff(lamp(4)));
    EXPECT_TRUE(inputOn());
    wait(1000);
    EXPECT_TRUE(glowIs(lamp(1), rightPressGlow())) << "a right flash keeps its light";
}

TEST_F(Level2SignalConsole, WrongFlashTurnsRedThenDarkensTheConsoleAndStartsOver) {
    openConsole(true);
    flash({1, 1, 2, 2, 3, 4, 4, 5});
    flash({3});  // the ninth should be lamp V
    EXPECT_TRUE(glowIs(lamp(3), wrongPressGlow()));
    EXPECT_TRUE(glowIs(lamp(5), rightPressGlow())) << "the others stay lit until the console goes dark";
    EXPECT_FALSE(inputOn());
    wait(350);
    // As the signal book says: the console goes dark, every lamp out.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(glowOff(lamp(i))) << i;
        EXPECT_LT(clip(lamp(i))->alpha(), 0.5) << "lamp " << i << " is not dark";
    }
    EXPECT_FALSE(inputOn());
    wait(700);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(clip(lamp(i))->alpha(), 1.0) << i;
    EXPECT_TRUE(inputOn());
    // Measured from the first flash again: the whole signal now solves it.
    flash({1, 1, 2, 2, 3, 4, 4, 5, 5});
    EXPECT_EQ(flag(30), 1);
}

TEST_F(Level2SignalConsole, ARepeatCountsOnlyWhereTheSignalRepeats) {
    openConsole(true);
    flash({1, 1, 1});
    EXPECT_TRUE(glowIs(lamp(1), wrongPressGlow()));
    wait(350);
    EXPECT_TRUE(glowOff(lamp(1)));
}

// Until the book is read the lamps sleep: dim, a tap shakes one and lights nothing. Read in
// the inspect window while the console is up, the book wakes them at once.
TEST_F(Level2SignalConsole, UnreadBookLeavesTheLampsAsleepUntilItIsRead) {
    openConsole(false);
    for (int i : {1, 1, 2, 2, 3, 4, 4, 5, 5}) {
        tap(lamp(i));
        EXPECT_TRUE(glowOff(lamp(i))) << i;
        EXPECT_LE(clip(lamp(i))->alpha(), zs::kAsleepAlpha) << i;
        wait(350);
    }
    EXPECT_EQ(flag(30), 0);
    pressIcon(18);  // the book's page, read in the inspect window
    ASSERT_EQ(flag(29), 1);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(clip(lamp(i))->alpha(), 1.0) << i;
    tap("CloseBtn");
    flash({1, 1, 2, 2, 3, 4, 4, 5, 5});
    EXPECT_EQ(flag(30), 1);
}

TEST_F(Level2SignalConsole, SolvingUsesTheBookUpAndOpensTheDrawerOnTheKey) {
    openConsole(true);
    flash({1, 1, 2, 2, 3, 4, 4, 5, 5});
    EXPECT_EQ(flag(30), 1);
    EXPECT_FALSE(held(18)) << "the book leaves the inventory at the solving flash";
    EXPECT_FALSE(inputOn());
    wait(1000);
    EXPECT_EQ(clip(puzzle(22))->currentLabel(), "a4");
    EXPECT_TRUE(inputOn());
    tap(lamp(1));
    EXPECT_TRUE(glowIs(lamp(1), rightPressGlow())) << "the lamps no longer answer: no red flash";
    take(22, 19);
    EXPECT_TRUE(held(19));
}

// ---------------------------------------------------------------------------- tide clock lamps

class Level2TideClock : public Level2Play {
protected:
    void SetUp() override {
        Level2Play::SetUp();
        grant({34, 35});
        openIn(9);
        ASSERT_EQ(clip(puzzle(9))->currentLabel(), "a4");
    }
    int lampFrame(const char* lamp) { return clip(puzzle(9) + "/" + lamp)->currentFrame(); }
    std::vector<int> lamps() { return {lampFrame("First"), lampFrame("Second"), lampFrame("Third")}; }
};

TEST_F(Level2TideClock, EachLampLightsWhenItsRowOfTheCardIsIn) {
    struct Step { std::initializer_list<int> hours; std::vector<int> lamps; };
    const Step steps[] = {
        {{12, 2, 7, 4}, {1, 1, 1}},
        {{11}, {2, 1, 1}},
        {{10, 6}, {2, 1, 1}},
        {{1}, {2, 2, 1}},
        {{3, 5, 9}, {2, 2, 1}},
        {{8}, {2, 2, 2}},
    };
    for (const Step& s : steps) {
        press(9, s.hours);
        EXPECT_EQ(lamps(), s.lamps) << "after hour " << *(s.hours.end() - 1);
    }
    EXPECT_EQ(flag(36), 1);
    wait(1000);
    EXPECT_EQ(clip(puzzle(9))->currentLabel(), "a6");
}

TEST_F(Level2TideClock, AWrongHourPutsOutEveryLampAndEveryButton) {
    struct Case { std::initializer_list<int> right; int wrong; };
    for (const Case c : {Case{{12, 2, 7, 4, 11}, 5}, Case{{12, 2, 7, 4, 11, 10, 6, 1, 3, 5, 9}, 7}}) {
        SCOPED_TRACE(c.wrong);
        press(9, c.right);
        EXPECT_EQ(lampFrame("First"), 2);
        tap(puzzle(9) + "/c" + std::to_string(c.wrong));
        EXPECT_EQ(clip(puzzle(9) + "/c" + std::to_string(c.wrong))->currentFrame(), 2);
        wait(350);
        EXPECT_EQ(lamps(), (std::vector<int>{1, 1, 1}));
        for (int h = 1; h <= 12; ++h) EXPECT_EQ(clip(puzzle(9) + "/c" + std::to_string(h))->currentFrame(), 1) << h;
        EXPECT_EQ(flag(36), 0);
    }
}

// ---------------------------------------------------------------------------- finished close-ups

// A close-up whose own step is done keeps opening, straight at its last picture (the clue
// it shows), until the step it leads to is done too; from then on it no longer opens.
TEST_F(Level2Play, FinishedCloseUpsReopenAtTheirClueUntilTheStepTheyLeadToIsDone) {
    struct Case { std::vector<int> ns; std::vector<int> done; const char* label; int next; };
    const Case cases[] = {
        {{1}, {16}, "a5", 18},                 // the model lighthouse, its light going round again first
        {{2}, {14}, "a3", 15},                 // the wall clock until the fog bell is rung
        {{18}, {3}, "a3", 4},                  // the winch's drum until the chronometer case opens (so first)
        {{4}, {4}, "a4", 5},                   // the chronometer's signs until the sea-sign chest is open
        {{10, 15, 19}, {9, 10, 11}, "a3", 13}, // the signal lamps until the colour keys are pressed
        {{11}, {6, 7}, "a4", 8},               // the buoy until the sea chest is open
        {{17}, {1}, "a3", 2},                  // the painted figures until the lockbox is open
        {{23}, {19}, "a3", 20},                // the lit pattern until the tile panel is set
        {{25}, {21}, "a3", 22},                // the weather signs until the barometer is set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ns.front());
        for (int f : c.done) levelAccess()->setStoredFlag(f, 1);
        for (int n : c.ns) {
            openIn(n);
            wait(3000);
            EXPECT_EQ(clip(puzzle(n))->currentLabel(), c.label) << n;
            EXPECT_TRUE(inputOn());
            down();
        }
        levelAccess()->setStoredFlag(c.next, 1);
        for (int n : c.ns) {
            toRoom(level2Room(n) == 2 ? 1 : 2);
            toRoom(level2Room(n));
            open(n);
            EXPECT_EQ(level()->openShot(), 0) << n << " opened after the step it leads to";
            EXPECT_EQ(level()->zoomShotDone()[n], 1) << n;
        }
    }
}

TEST_F(Level2Play, ModelLighthouseReplaysItsLightWithInputLockedUntilItRests) {
    grant({16});
    openIn(1);
    EXPECT_EQ(clip(puzzle(1))->currentLabel(), "a3");
    wait(100);
    EXPECT_EQ(clip(puzzle(1))->currentLabel(), "a4");
    EXPECT_FALSE(inputOn());
    wait(2500);
    EXPECT_EQ(clip(puzzle(1))->currentLabel(), "a5");
    EXPECT_TRUE(inputOn());
}

// ---------------------------------------------------------------------------- the strongbox

// The solving turn puts the letter away (the only place its figures are drawn) and opens the
// box in the same step: a game saved before the lid moves keeps both.
TEST_F(Level2Play, StrongboxSavedBeforeItsLidMovesKeepsTheSolveWithTheLetterPutAway) {
    grant({25}, {15});
    openIn(27);
    tap(puzzle(27) + "/clickmc");
    setDials(27, {1, 7, 9, 5});
    EXPECT_FALSE(held(15));
    EXPECT_EQ(flag(26), 1) << "solved by the turn that put the letter away";
    EXPECT_EQ(clip(puzzle(27))->currentLabel(), "a2") << "the lid has not moved yet";
    run("deactivate");

    restart();
    toIntroPage();
    tap("LOADBTN");
    EXPECT_EQ(flag(26), 1);
    EXPECT_FALSE(held(15));
    ASSERT_EQ(level()->openShot(), 27);
    EXPECT_EQ(clip(puzzle(27))->currentLabel(), "a4") << "the box opens on the oil can";
    take(27, 16);
    EXPECT_TRUE(held(16));
}

// ---------------------------------------------------------------------------- the tower door

TEST_F(Level2Play, TowerDoorClosesItsCloseUpOpensAndEndsTheLevel) {
    grant({30}, {19});
    openIn(13);
    dropOn(19, 13, 0);
    EXPECT_EQ(flag(31), 1);
    EXPECT_FALSE(held(19));
    EXPECT_FALSE(inputOn());
    wait(700);  // the key turns, then 120 ms on the close-up closes by itself
    EXPECT_EQ(flag(32), 1);
    EXPECT_EQ(level()->openShot(), 0);
    EXPECT_EQ(clip(closed(13))->currentLabel(), "a2");
    wait(100);
    EXPECT_EQ(flag(33), 1) << "the door has started to swing";
    EXPECT_FALSE(clip("RightBtn")->visible());
    EXPECT_FALSE(clip("LeftBtn")->visible());
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(shell().lifecycle().levelFinished());
    EXPECT_EQ(level()->zoomShotDone()[13], 1) << "the door's close-up no longer opens";
    wait(6000);
    EXPECT_EQ(clip("")->currentLabel(), "FinalPage");
}

TEST_F(Level2Play, DoorAlreadyOpenEndsTheLevelAsSoonAsTheWatchRoomIsEntered) {
    grant({31, 32, 33});
    tap("RightBtn");
    EXPECT_EQ(clip("")->currentLabel(), "FinalPage");
}

}  // namespace
}  // namespace lh::test
