// Level 1's own cases, played through the pointer on the real art: the oil can's two places,
// the letter, the gates of its puzzles, the sliding block, the chimes, the lens stands and
// the tower door. Each case starts from the flags and items it needs.
#include "level1_fixture.h"

namespace lh::test {
namespace {

using Level1Case = Level1Test;

TEST_F(Level1Case, NewGameStartsWithNothingSetInRoomOne) {
    newGame();
    // Whole vectors are compared, so the sizes are checked along with the zeros: 40 progress
    // flags, 30 zoom shots, 22 items.
    EXPECT_EQ(level()->progressFlags(), std::vector<int>(40, 0));
    EXPECT_EQ(level()->zoomShotDone(), std::vector<int>(30, 0));
    EXPECT_EQ(level()->takenFlags(), std::vector<int>(22, 0));
    EXPECT_TRUE(level()->heldItems().empty());
    EXPECT_TRUE(clip("RightBtn")->visible());
    EXPECT_FALSE(clip("LeftBtn")->visible());
}

// ---- the oil can (item 6): two places, used up by the second, in either order

struct OilOrder {
    int first, second;     // zoom shots
    // The items lying in the first and in the second place, told apart so that each is taken right
    // after its own drop.
    int firstGives, secondGives;
    int firstDone, secondDone;  // the flag each place sets when it is the one that uses it up
};

class Level1OilCan : public Level1Test, public ::testing::WithParamInterface<OilOrder> {};

// The can is used up by count and not by place: only the second drop sets a flag, the one
// belonging to the place where it happened. With 13 first, flag 13 stays 0 and shot 17 sets flag
// 12; with 17 first, flag 12 stays 0 and shot 13 sets flag 13.
TEST_P(Level1OilCan, ComesBackAfterTheFirstPlaceAndIsUsedUpByTheSecond) {
    const OilOrder o = GetParam();
    newGame();
    // Flags come first and items second in grant; here flag 9 is set and the oil can put in the
    // inventory.
    grant({9}, {6});
    toRoom(2);
    open(o.first);
    dropOn(6, o.first);
    EXPECT_TRUE(held(6)) << "the first place keeps the oil can";
    EXPECT_TRUE(clip("PAN_MC/CONT_MC/md6")->visible());
    EXPECT_EQ(flag(o.firstDone), 0);
    take(o.first, o.firstGives);
    down();

    open(o.second);
    dropOn(6, o.second);
    EXPECT_FALSE(held(6)) << "the second place uses it up";
    EXPECT_EQ(flag(o.secondDone), 1);
    // Looked at again after the second drop, since using the can up must not set the first place's
    // flag belatedly.
    EXPECT_EQ(flag(o.firstDone), 0);
    EXPECT_TRUE(inputOn());
    take(o.second, o.secondGives);
    EXPECT_TRUE(held(7) && held(8));
    down();
    // Both places have given what they held and stay shut, open in the room.
    for (int n : {o.first, o.second}) {
        EXPECT_EQ(level()->zoomShotDone()[n], 1);
        EXPECT_EQ(clip(zoom(n) + "/m" + std::to_string(n) + "_2")->currentLabel(), "a2");
    }
}

// The second row is the first with each pair swapped, so a change to one place's item or flag has
// to be made in both rows.
INSTANTIATE_TEST_SUITE_P(BothOrders, Level1OilCan,
                         ::testing::Values(OilOrder{13, 17, 8, 7, 13, 12}, OilOrder{17, 13, 7, 8, 12, 13}),
                         [](const auto& info) { return info.param.first == 13 ? "DrawerThenBox" : "BoxThenDrawer"; });

// ---- the letter (item 12)

TEST_F(Level1Case, LetterOpensItsCloseUpInsteadOfDragging) {
    newGame();
    grant({19}, {12});
    // The pointer is still down when the next checks run, so it is the press itself that opens the
    // close-up, not the release.
    run("press-clip " + L1 + "PAN_MC/CONT_MC/md12\nmove 300 200\nwait 100");
    EXPECT_FALSE(level()->dragging()) << "the letter has no drag use";
    EXPECT_EQ(clip("IN_WIN_PAN")->currentLabel(), "a1");
    EXPECT_TRUE(clip("CloseBtn")->visible());
    // Letting go over the room must not count as a drop: the letter has to be back in its place in
    // the bar and still held.
    run("release 300 200");
    EXPECT_TRUE(clip("PAN_MC/CONT_MC/md12")->visible());
    EXPECT_TRUE(held(12));
}

TEST_F(Level1Case, CharcoalOnTheLetterShowsTheCallOnceAndForAll) {
    newGame();
    grant({21}, {12, 14});
    tap("PAN_MC/CONT_MC/md12");
    // The checks right after this fall inside the rubbing, when the flag is already set but the
    // picture has not reached its end; the input comes back only with label a3.
    drag(14, "IN_WIN_PAN/in_1/hitMc", 200);
    EXPECT_EQ(flag(22), 1);
    EXPECT_FALSE(inputOn()) << "locked while the charcoal rubs";
    wait(600);
    EXPECT_EQ(clip("IN_WIN_PAN/in_1")->currentLabel(), "a3");
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(held(14));
    tap("CloseBtn");
    tap("PAN_MC/CONT_MC/md12");
    EXPECT_EQ(clip("IN_WIN_PAN/in_1")->currentLabel(), "a3") << "opens at its end from now on";
    EXPECT_TRUE(inputOn());
}

TEST_F(Level1Case, SignalBoxNeedsTheCallRubbedInAndThenKeepsTheLetter) {
    newGame();
    grant({}, {12});
    toRoom(2);
    open(15);
    tap(puzzle(15) + "/clickmc");
    // The full answer, so only the missing flag 22 can keep the box shut.
    press(15, {2, 1, 2, 2, 1});
    EXPECT_EQ(flag(23), 0) << "the call does not count before it is read";
    EXPECT_TRUE(held(12));
    down();

    grant({22});
    open(15);
    tap(puzzle(15) + "/clickmc");
    // Four of the five presses go here and the last is a separate tap, so that the flag and the
    // letter are read at the solving press itself, before the lid's animation has run.
    press(15, {2, 1, 2, 2}, 350);
    tap(puzzle(15) + "/c1");
    EXPECT_EQ(flag(23), 1);
    EXPECT_FALSE(held(12)) << "the letter leaves the inventory with the solving press";
    wait(800);
    EXPECT_EQ(clip(puzzle(15))->currentLabel(), "a4");
    EXPECT_TRUE(inputOn());
}

// The letter is taken away by the solve while its own close-up is on show, so the close-up and its
// close button have to go with it; otherwise the player would be left looking at an item no longer
// held.
TEST_F(Level1Case, SolvingTheSignalBoxWithTheLetterShownClosesItsCloseUp) {
    newGame();
    grant({22}, {12});
    toRoom(2);
    open(15);
    tap(puzzle(15) + "/clickmc");
    tap("PAN_MC/CONT_MC/md12");
    ASSERT_EQ(clip("IN_WIN_PAN")->currentLabel(), "a1");
    // The close-up lies over the buttons, so they are pressed directly.
    for (int b : {2, 1, 2, 2, 1}) {
        // Dispatched straight to the clip, the tap skips the search for what lies under the
        // pointer. The wait after it outlasts the 300 ms for which an ordered press holds the
        // input.
        clip(puzzle(15) + "/c" + std::to_string(b))->dispatch(PointerEvent::Tap);
        wait(350);
    }
    EXPECT_EQ(flag(23), 1);
    EXPECT_EQ(clip("IN_WIN_PAN")->currentLabel(), "empty");
    EXPECT_FALSE(clip("CloseBtn")->visible());
}

// ---- gates of the puzzles: set to the answer too early, they wait

TEST_F(Level1Case, NinePaneLanternWaitsForAllThreeLenses) {
    newGame();
    // Two of the three lens flags; the third, flag 6, is the one held back.
    grant({4, 5});
    toRoom(3);
    open(27);
    tap(puzzle(27) + "/clickmc");
    press(27, {1, 1, 1, 5, 9, 9}, 300);
    EXPECT_EQ(flag(7), 0);
    EXPECT_EQ(clip(puzzle(27))->currentLabel(), "a2");
    // Also what makes the second try fair: had the early taps turned c1 to frame 4, three more
    // would take it through 1 and 2 to 3, and the same answer would no longer fit.
    EXPECT_EQ(clip(puzzle(27) + "/c1")->currentFrame(), 1) << "the panes sleep until the last lens is in";
    grant({6});
    press(27, {1, 1, 1, 5, 9, 9}, 0);
    wait(600);
    EXPECT_EQ(flag(7), 1);
    EXPECT_EQ(clip(puzzle(27))->currentLabel(), "a4");
    EXPECT_FALSE(level()->innerViewOpen()) << "solving leaves the inner view";
}

TEST_F(Level1Case, NinePaneLanternStartsAgainEachTimeItsFaceIsOpened) {
    newGame();
    grant({4, 5, 6});
    toRoom(3);
    open(27);
    tap(puzzle(27) + "/clickmc");
    press(27, {1, 1, 1}, 0);
    EXPECT_EQ(clip(puzzle(27) + "/c1")->currentFrame(), 4);
    press(27, {1}, 0);
    EXPECT_EQ(clip(puzzle(27) + "/c1")->currentFrame(), 1) << "four faces, then round again";
    // Moves c1 on to frame 2 before leaving. Without this tap it would rest on frame 1 already,
    // and the check after reopening could not tell a reset from a kept position.
    press(27, {1}, 0);
    down();  // back out of the face
    EXPECT_EQ(level()->openShot(), 27);
    EXPECT_EQ(clip(puzzle(27))->currentLabel(), "a1");
    tap(puzzle(27) + "/clickmc");
    EXPECT_EQ(clip(puzzle(27) + "/c1")->currentFrame(), 1);
    // The first press leaves the face, the second closes the zoom shot.
    down();
    down();
    EXPECT_EQ(level()->openShot(), 0);
}

TEST_F(Level1Case, StrongboxDialsWrapAtFive) {
    newGame();
    grant({18});  // the niche lit: the dials wake
    open(8);
    tap(puzzle(8) + "/clickmc");
    // Four taps take the dial from frame 1 to 5, and the fifth brings it round to 1.
    press(8, {1, 1, 1, 1}, 0);
    EXPECT_EQ(clip(puzzle(8) + "/c1")->currentFrame(), 5);
    press(8, {1}, 0);
    EXPECT_EQ(clip(puzzle(8) + "/c1")->currentFrame(), 1);
}

TEST_F(Level1Case, LeverChestSpoiledByAWrongPullUntilReopened) {
    newGame();
    grant({1, 2});
    open(2);
    tap(puzzle(2) + "/clickmc");
    // After the wrong first pull comes the complete right answer, 1 1 2 2 2 2. A check that looked
    // only at the latest pulls would accept it, so this shows that the mistake is remembered until
    // the chest is reopened.
    press(2, {2, 1, 1, 2, 2, 2, 2});
    EXPECT_EQ(flag(3), 0) << "one wrong pull spoils the attempt";
    down();
    open(2);
    tap(puzzle(2) + "/clickmc");
    press(2, {1, 1, 2, 2, 2, 2});
    EXPECT_EQ(flag(3), 1);
    wait(700);
    EXPECT_EQ(clip(puzzle(2))->currentLabel(), "a4");
}

// Every gated puzzle of the level, set to its answer before its gate is open: nothing
// happens; once the gate is open, the same answer on the next opening solves it.
struct GateCase {
    const char* name;
    int n;
    std::vector<int> answer;  // the controls tapped, in order
    int gapMs;                // ordered presses hold the input for 300 ms each
    std::vector<int> before;  // the other gates, open from the start
    // The flag held back in the first attempt and granted before the second.
    int gate;
    // The flag that solving sets; it must still be 0 after the first attempt.
    int goal;
};

class Level1Gate : public Level1Test, public ::testing::WithParamInterface<GateCase> {
protected:
    // One whole attempt, from walking to the puzzle's room to the end of its solve animation. It
    // is run twice with the same input, so the gate flag is the only thing that differs between
    // the two results.
    void solveAttempt(const GateCase& c) {
        toRoom(roomOf(level()->tables(), c.n));
        open(c.n);
        tap(puzzle(c.n) + "/clickmc");
        press(c.n, c.answer, c.gapMs);
        // Long enough for a solved puzzle to come to rest on a4, which the test reads after the
        // second attempt.
        wait(700);
    }
};

TEST_P(Level1Gate, AnswerCountsOnlyOnceTheGateIsOpen) {
    const GateCase& c = GetParam();
    newGame();
    // Opened beforehand so that a failed first attempt can be put down to the one remaining gate.
    for (int f : c.before) levelAccess()->setStoredFlag(f, 1);
    solveAttempt(c);
    EXPECT_EQ(flag(c.goal), 0);
    while (level()->openShot() != 0) down();
    // Granted with the zoom shot closed, so the next opening finds the gate open and the controls
    // back at their start.
    grant({c.gate});
    solveAttempt(c);
    EXPECT_EQ(flag(c.goal), 1);
    EXPECT_EQ(clip(puzzle(c.n))->currentLabel(), "a4");
    EXPECT_TRUE(inputOn());
}

// A gap of 350 marks the puzzles that read their presses in order, where a faster press would fall
// into the 300 ms hold; with 0 the taps follow one another at once. A puzzle with several gates
// lists all but the last in the before column, as NinePanes does with 4 and 5 ahead of 6.
INSTANTIATE_TEST_SUITE_P(
    Puzzles, Level1Gate,
    ::testing::Values(GateCase{"WindowPanes", 1, {1, 4, 7, 8, 10, 11, 12}, 0, {}, 25, 26},
                      GateCase{"LeverChest", 2, {1, 1, 2, 2, 2, 2}, 350, {2}, 1, 3},
                      GateCase{"Strongbox", 8, {1, 1, 1, 1, 2, 2, 2, 3}, 0, {}, 18, 19},
                      GateCase{"SignalBox", 15, {2, 1, 2, 2, 1}, 350, {}, 22, 23},
                      GateCase{"SignalLamps", 21, {2, 4}, 0, {}, 31, 32},
                      GateCase{"ButtonBox", 22, {1, 1, 1, 2, 2, 2}, 350, {}, 8, 9},
                      GateCase{"WallCabinet", 24, {1, 1, 1, 2}, 0, {}, 23, 24},
                      GateCase{"NinePanes", 27, {1, 1, 1, 5, 9, 9}, 0, {4, 5}, 6, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level1Case, ChimesStartOverAfterAWrongBar) {
    newGame();
    grant({34, 35});
    toRoom(2);
    open(19);
    ASSERT_EQ(clip(puzzle(19))->currentLabel(), "a4");
    tap(puzzle(19) + "/c3");
    wait(350);
    tap(puzzle(19) + "/c2");  // wrong: gold comes next
    EXPECT_EQ(clip(puzzle(19) + "/c2")->currentFrame(), 2);
    // A struck bar shows frame 2 and falls back to 1 by itself; the wait covers that as well as
    // the hold on the input.
    wait(350);
    for (int b : {1, 2, 3}) EXPECT_EQ(clip(puzzle(19) + "/c" + std::to_string(b))->currentFrame(), 1);
    // The whole order again from bar 3, because the strike before the mistake no longer counts.
    press(19, {3, 1, 2});
    EXPECT_EQ(flag(36), 1);
    wait(700);
    EXPECT_EQ(clip(puzzle(19))->currentLabel(), "a6");
    take(19, 21);
    EXPECT_TRUE(held(21));
}

// ---- the lens stands' paint rings

class Level1LensStand : public Level1Test, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(Level1LensStand, PaintRingShowsOnceTheLensesAreFound) {
    const auto [n, clue] = GetParam();
    newGame();
    toRoom(2);
    open(n);
    EXPECT_FALSE(clip(puzzle(n) + "/" + clue)->visible());
    down();
    // Set while the stand is closed; the ring's visibility is then read after a fresh opening. The
    // label stays a1, so the ring appears without moving the stand's own state on.
    grant({3});
    open(n);
    EXPECT_TRUE(clip(puzzle(n) + "/" + clue)->visible());
    EXPECT_EQ(clip(puzzle(n))->currentLabel(), "a1");
}

INSTANTIATE_TEST_SUITE_P(Stands, Level1LensStand,
                         ::testing::Values(std::pair{12, "green"}, std::pair{14, "pink"}, std::pair{16, "yellow"}),
                         [](const auto& info) { return std::string(info.param.second); });

TEST_F(Level1Case, LensStandsKeepOpeningUntilTheNinePanesAreSolved) {
    newGame();
    grant({3}, {2});
    toRoom(2);
    open(12);
    dropOn(2, 12);
    down();
    open(12);
    EXPECT_EQ(level()->openShot(), 12);
    EXPECT_EQ(clip(puzzle(12))->currentLabel(), "a3");
    down();
    grant({7});
    // Out of the room and back, so that room 2 is set up again with flag 7 in force before the
    // stand is tried.
    toRoom(3);
    toRoom(2);
    open(12);
    EXPECT_EQ(level()->openShot(), 0);
}

// ---- the note and the great lamp

TEST_F(Level1Case, NoteCountsAsReadOnEveryVisitUntilTheChestIsOpen) {
    newGame();
    toRoom(3);
    open(26);
    EXPECT_EQ(flag(2), 1);
    EXPECT_TRUE(inputOn());
    down();
    open(26);
    EXPECT_EQ(level()->openShot(), 26);
    down();
    grant({3});
    // The same round trip as for the lens stands: room 3 is entered anew with the chest's flag
    // set, and the note then no longer opens.
    toRoom(2);
    toRoom(3);
    open(26);
    EXPECT_EQ(level()->openShot(), 0);
}

TEST_F(Level1Case, GreatLampShinesItsPatternAgainOnEveryVisit) {
    newGame();
    grant({31});
    open(6);
    EXPECT_EQ(clip(puzzle(6))->currentLabel(), "a3");
    // Counted from the opening, the pattern is running with the input off at 250 ms, and at rest
    // with the input on at 750 ms.
    wait(250);
    EXPECT_EQ(clip(puzzle(6))->currentLabel(), "a4");
    EXPECT_FALSE(inputOn());
    wait(500);
    EXPECT_EQ(clip(puzzle(6))->currentLabel(), "a5");
    EXPECT_TRUE(inputOn());
}

// ---- the lamplighter's tray (zoom shot 10)

class Level1Tray : public Level1Test {
protected:
    std::string block() { return puzzle(10) + "/puz/b1"; }
    // Paths from the level's clip, as clip() and tap() take them. Script lines passed to run()
    // need the L1 prefix in front.
    std::string arrow(int i) { return puzzle(10) + "/puz/r" + std::to_string(i); }
    double bx() { return clip(block())->x(); }
    double by() { return clip(block())->y(); }
    void hold(int arrowNo, int ms) {
        // The release is given as a point on the stage and not as the arrow, so the hold has to
        // end by the pointer going up, wherever that happens.
        run("press-clip " + L1 + arrow(arrowNo) + "\nwait " + std::to_string(ms) + "\nrelease 600 300");
    }
    // Opens the tray with the winding key in, at its puzzle.
    void toPuzzle() {
        newGame();
        // Flag 28 stands for the tray already opened and 29 for the key already in, which skips
        // both steps and starts the shot on a4.
        grant({28, 29});
        toRoom(2);
        open(10);
        ASSERT_EQ(clip(puzzle(10))->currentLabel(), "a4");
    }
};

TEST_F(Level1Tray, FirstVisitNeedsTwoDownPressesLaterOnesOne) {
    newGame();
    grant({}, {17});
    toRoom(2);
    open(10);
    tap(puzzle(10) + "/clickmc");
    EXPECT_EQ(flag(28), 1);
    EXPECT_EQ(clip(puzzle(10))->currentLabel(), "a2");
    down();
    EXPECT_EQ(level()->openShot(), 10) << "the first press only leaves the inner view";
    EXPECT_EQ(clip(puzzle(10))->currentLabel(), "a2") << "and the tray comes straight back";
    down();
    EXPECT_EQ(level()->openShot(), 0);
    open(10);
    EXPECT_EQ(clip(puzzle(10))->currentLabel(), "a2") << "no tap needed any more";
    down();
    EXPECT_EQ(level()->openShot(), 0);
}

TEST_F(Level1Tray, WindingKeyStartsThePuzzle) {
    newGame();
    grant({28}, {17});
    toRoom(2);
    open(10);
    // The 200 ms wait ends while the key is still winding, so the flag is seen set with the input
    // off; 500 ms later the puzzle is ready.
    dropOn(17, 10, 200);
    EXPECT_EQ(flag(29), 1);
    EXPECT_FALSE(inputOn());
    wait(500);
    EXPECT_EQ(clip(puzzle(10))->currentLabel(), "a4");
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(held(17));
}

// Until the block is pressed it wears a soft lantern glow and the arrows are dim; pressed,
// it wears the level's selection glow and the arrows come up.
TEST_F(Level1Tray, ArrowsDoNothingAndLookDimUntilTheBlockIsPressed) {
    toPuzzle();
    // A copy, taken before the tap, so the colour can be compared with the one the block wears
    // afterwards.
    const Glow invite = clip(block())->glow();
    EXPECT_TRUE(invite.active()) << "the block invites the first press";
    for (int i = 1; i <= 3; ++i) EXPECT_LT(clip(arrow(i))->alpha(), 1.0) << "arrow " << i;
    // A full half second on an arrow with the block not yet chosen: it must stay at its starting x
    // of 30.
    hold(1, 500);
    EXPECT_EQ(bx(), 30);
    tap(block());
    EXPECT_TRUE(clip(block())->glow().active());
    EXPECT_FALSE(clip(block())->glow().color == invite.color) << "selected looks other than inviting";
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(clip(arrow(i))->alpha(), 1.0) << "arrow " << i;
    hold(1, 500);
    EXPECT_GT(bx(), 30);
}

TEST_F(Level1Tray, HeldArrowSlidesFiveUnitsAFrameUntilLetGo) {
    toPuzzle();
    tap(block());
    run("press-clip " + L1 + arrow(1));
    // Read after the press, so the distance measured is only that of the frames that follow: ten
    // frames of 5 units make 50.
    const double x0 = bx();
    EXPECT_TRUE(clip(arrow(1))->glow().active()) << "the held arrow looks pressed";
    EXPECT_FALSE(clip(arrow(2))->glow().active());
    run("wait 334");  // ten frames
    EXPECT_EQ(bx(), x0 + 50);
    run("release 600 300\nwait 500");
    EXPECT_EQ(bx(), x0 + 50) << "letting go stops it";
    EXPECT_FALSE(clip(arrow(1))->glow().active()) << "and the arrow comes back up";
}

TEST_F(Level1Tray, CrateStopsTheBlockAndTheHoldEnds) {
    toPuzzle();
    tap(block());
    // From y 30 the block gets three steps of 5 and rests at 45, long before the second is over.
    run("press-clip " + L1 + arrow(2) + "\nwait 1000");
    const double stopped = by();
    EXPECT_EQ(stopped, 45) << "straight down runs into the crate";
    // The pointer is still down here, so it is the crate that ended the hold and not a release.
    // The name must match the one the level registers its listener under, or this check would pass
    // without testing anything.
    EXPECT_FALSE(g->game.stage().hasFrameListener("level1.block.moves"));
    EXPECT_FALSE(clip(arrow(2))->glow().active()) << "the hold is over, so is the pressed look";
    run("release 600 300");
    hold(2, 300);
    EXPECT_EQ(by(), stopped) << "a new press cannot push into it either";
    hold(3, 300);
    EXPECT_LT(bx(), 30) << "other ways are still open";
    EXPECT_EQ(flag(30), 0);
}

TEST_F(Level1Tray, LanternOnItsHookSolvesThePuzzle) {
    toPuzzle();
    tap(block());
    hold(1, 2500);
    hold(2, 1500);
    // The last leg is left unreleased on purpose: the next checks need the arrow still held at the
    // moment the puzzle is solved, to show that the block and the arrows stop answering and the
    // block stays where it is.
    run("press-clip " + L1 + arrow(3) + "\nwait 2200");
    EXPECT_EQ(flag(30), 1);
    EXPECT_FALSE(clip(block())->glow().active());
    EXPECT_FALSE(clip(block())->answers(PointerEvent::Press));
    EXPECT_FALSE(clip(arrow(1))->answers(PointerEvent::Press));
    const double x = bx();
    run("wait 100");
    EXPECT_EQ(bx(), x) << "the held arrow moves it no more";
    run("release 600 300\nwait 800");
    EXPECT_EQ(clip(puzzle(10))->currentLabel(), "a6");
    EXPECT_FALSE(level()->innerViewOpen());
    take(10, 18);
    EXPECT_TRUE(held(18));
}

// Closing the zoom shot in the 300 ms between the goal and the solve animation: the
// animation is skipped, and the next opening settles with the wick on offer.
TEST_F(Level1Tray, ClosedBeforeTheSolveAnimationSettlesOnTheNextOpening) {
    toPuzzle();
    tap(block());
    hold(1, 2500);
    hold(2, 1500);
    // The length is tight on both sides: under 1967 ms the flag is not yet set, and some 300 ms
    // later the solve animation would have begun before the shot is closed.
    hold(3, 2000);  // solved between 1967 and 2000 ms
    ASSERT_EQ(flag(30), 1);
    down();
    EXPECT_EQ(level()->openShot(), 0);
    // Outlasts the 300 ms delay, so a solve step still pending would show itself by reopening the
    // shot or locking the input.
    wait(600);
    EXPECT_EQ(level()->openShot(), 0);
    EXPECT_TRUE(inputOn());
    open(10);
    EXPECT_EQ(clip(puzzle(10))->currentLabel(), "a6");
    take(10, 18);
    EXPECT_TRUE(held(18));
}

TEST_F(Level1Tray, GivesUpTheBlocksPlaceWhenClosedUnsolved) {
    toPuzzle();
    tap(block());
    // Moves the block off its start first, so that finding it at 30, 30 on the next opening proves
    // a reset.
    hold(1, 500);
    ASSERT_GT(bx(), 30);
    down();
    open(10);
    EXPECT_EQ(bx(), 30);
    EXPECT_EQ(by(), 30);
}

// ---- the tower door

class Level1TowerDoor : public Level1Test {
protected:
    void useKey() {
        newGame();
        grant({36}, {21});
        toRoom(3);
        open(28);
        // No wait after the drop, so the times in the tests below count from the moment the key
        // goes in.
        drag(21, puzzle(28) + "/hitMc", 0);
    }
};

TEST_F(Level1TowerDoor, ClosesByItselfOpensInTheRoomAndStaysShut) {
    useKey();
    EXPECT_EQ(flag(37), 1);
    EXPECT_FALSE(held(21));
    // The steps are bracketed by time after the drop: still in the close-up at 380 ms, shot closed
    // and flag 38 set by 680 ms, flag 39 set and the level finished by 880 ms.
    wait(380);
    EXPECT_EQ(level()->openShot(), 28) << "the key still turning";
    wait(300);
    EXPECT_EQ(flag(38), 1);
    EXPECT_EQ(level()->openShot(), 0);
    EXPECT_EQ(level()->zoomShotDone()[28], 1);
    EXPECT_FALSE(clip(zoom(28))->answers(PointerEvent::Tap));
    wait(200);
    EXPECT_EQ(flag(39), 1);
    EXPECT_FALSE(clip("LeftBtn")->visible());
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(shell().lifecycle().levelFinished());
    run("wait 8000\nads dismiss");
    EXPECT_EQ(clip("")->currentLabel(), "FinalPage");
}

TEST_F(Level1TowerDoor, GameSavedAsItOpensContinuesToTheCompletePage) {
    useKey();
    // Just past the 880 ms by which flag 39 is set, yet well before the complete page, so the game
    // is put away between the two.
    wait(900);
    ASSERT_EQ(flag(39), 1);
    run("deactivate");
    restart();
    toIntroPage();
    // Frame 2 is the button offering a saved game; without one to continue it stays on frame 1.
    EXPECT_EQ(clip("LOADBTN")->currentFrame(), 2);
    tap("LOADBTN");
    EXPECT_EQ(clip("")->currentLabel(), "FinalPage");
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(shell().rootClip()->find(L1 + zoom(28)), nullptr) << "the room is gone with the page";
}

// The key let go on the door seen in the room: the lock's close-up opens and takes it, as
// if it had been dropped in the lock.
TEST_F(Level1TowerDoor, KeyDroppedOnTheDoorInTheRoomOpensTheLockAndTurns) {
    newGame();
    grant({36}, {21});
    toRoom(3);
    // Named with its class to get the general drag, which takes any clip of the level as its
    // target. No open(28) comes before it, so the shot found open below was opened by the drop.
    PlayTest::drag(21, "Clip3/m28");
    EXPECT_EQ(level()->openShot(), 28);
    EXPECT_EQ(flag(37), 1);
    EXPECT_FALSE(held(21));
}

}  // namespace
}  // namespace lh::test
