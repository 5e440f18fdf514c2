// Level 2, the lighthouse on Gull Rock: the keeper's cottage (room view 1), the watch room
// with the way out (room view 2) and the lantern room at the top of the tower (room view 3).
//
// The tables read like the level's design sheet. Flags and items are numbered as on the
// sheet; the comments name what the player sees.
#include "level2.h"

#include "level2_glow_sequence.h"

namespace lh {

namespace {

using zs::Door;
using zs::Otherwise;
using zs::ZoomShot;
using zs::closeAfter;
using zs::continueIf;
using zs::kLeaveInner;
using zs::lock;
using zs::look;
using zs::mark;
using zs::settle;
using zs::skip;

// The shapes that recur, written once. A reveal that takes an item: skip to the end once its
// flag is set, mark the flag while the animation runs, settle with what it hands out.
std::vector<zs::LabelAction> reveal(int flag, std::vector<int> items = {}) {
    return {skip(flag, "a3"), mark(flag), settle(std::move(items))};
}

// A dial face behind a tap: the tap enters the inner view, the dials are set up on "a2",
// the solve animation leaves the inner view and the face settles with its items.
std::vector<zs::LabelAction> dialFace(int goal, std::vector<int> items = {}) {
    return {skip(goal, "a4", Otherwise::ArmClick), skip(goal, "a4", Otherwise::SetUpPuzzle),
            mark(goal, kLeaveInner), settle(std::move(items))};
}

const zs::Click kInner{.enterInner = true};

std::vector<ZoomShot> zoomShots() {
    std::vector<ZoomShot> z(28);
    // ---- room view 1: the keeper's cottage
    // The model lighthouse on the table: its lamp goes in, and its light goes round the
    // four windows in the order of the watch-room levers, every time it is opened again.
    z[1] = {.n = 1, .closed = {.secondLook = 16},
            .labels = {skip(16, "a3"), mark(16), continueIf(16), lock(), settle()}};
    // The wall clock: wound with its key, it strikes five (the fog bell's count).
    z[2] = {.n = 2, .closed = {.secondLook = 14}, .labels = reveal(14)};
    // The sea chest's four number dials; inside, three coloured lamp glasses.
    z[3] = {.n = 3, .closed = {.secondLook = 8, .items = {4, 5, 6}}, .labels = dialFace(8, {4, 5, 6}), .click = kInner,
            .puzzle = zs::dials({.wrap = 11, .targets = {6, 4, 9, 8}, .gates = {7}, .goal = 8})};
    // The chronometer case's five number dials; the open case shows four sea signs.
    z[4] = {.n = 4, .closed = {.secondLook = 4}, .labels = dialFace(4), .click = kInner,
            .puzzle = zs::dials({.wrap = 11, .targets = {7, 3, 6, 5, 10}, .gates = {3}, .goal = 4})};
    // The tile panel: nine tiles turned dark or starred; behind it, a brass gear.
    z[5] = {.n = 5, .closed = {.secondLook = 20, .items = {11}},
            .labels = {skip(20, "a4", Otherwise::ArmClick), skip(20, "a4", Otherwise::UnlockSetUpPuzzle), mark(20),
                       settle({11})},
            .puzzle = zs::cells({.targets = {1, 2, 1, 1, 1, 2, 1, 2, 1}, .gates = {19}, .goal = 20})};
    // The nailed-down floorboard: the crowbar lifts it; under it, the signal book.
    z[6] = {.n = 6, .closed = {.secondLook = 28, .items = {18}}, .labels = reveal(28, {18})};
    // The desk drawer: the small key opens it; inside, a magnifying glass.
    z[7] = {.n = 7, .closed = {.secondLook = 24, .items = {14}}, .labels = reveal(24, {14})};
    // The barometer box's four weather dials; inside, a screwdriver.
    z[8] = {.n = 8, .closed = {.secondLook = 22, .items = {12}}, .labels = dialFace(22, {12}), .click = kInner,
            .puzzle = zs::dials({.wrap = 7, .targets = {3, 6, 5, 2}, .gates = {21}, .goal = 22})};

    // ---- room view 2: the watch room
    // The tide clock: its glass opens, the tide card goes into its slot, and its twelve
    // hour buttons are pressed in the card's order; three lamps count the card's rows.
    z[9] = {.n = 9, .closed = {.secondLook = 35, .thirdLook = 36, .items = {9}},
            .labels = {skip(34, "a2", Otherwise::ArmClick), skip(35, "a4"), mark(35),
                       skip(36, "a6", Otherwise::UnlockSetUpPuzzle), mark(36), settle({9})},
            .click = {.tapFlag = 34},
            .puzzle = zs::orderedReset({.buttons = 12,
                                        .order = {12, 2, 7, 4, 11, 10, 6, 1, 3, 5, 9, 8},
                                        .goal = 36,
                                        .success = "a5",
                                        .lamps = {{"First", {12, 2, 7, 4, 11}},
                                                  {"Second", {10, 6, 1}},
                                                  {"Third", {3, 5, 9, 8}}}})};
    // The red signal lamp: its glass goes in and it shows the first of three marks.
    z[10] = {.n = 10, .closed = {.secondLook = 9}, .labels = reveal(9)};
    // The spyglass at the window: its cap comes off, the lens goes in, and far out a buoy
    // shows the sea chest's number.
    z[11] = {.n = 11, .closed = {.secondLook = 7},
             .labels = {skip(6, "a2", Otherwise::ArmClick), skip(7, "a4"), mark(7), settle()},
             .click = {.tapFlag = 6}};
    // The screwed wall plate: behind it, a small key.
    z[12] = {.n = 12, .closed = {.secondLook = 23, .items = {13}}, .labels = reveal(23, {13})};
    // The way out: the iron key turns, the close-up closes by itself and the door swings open.
    z[13] = {.n = 13, .closed = {.door = Door{.goal = 31, .close = 32, .done = 33}},
             .labels = {skip(31, "a3"), mark(31), closeAfter(32, 120)}};
    // The rusted floor hatch: oiled, it opens; inside, a crowbar.
    z[14] = {.n = 14, .closed = {.secondLook = 27, .items = {17}}, .labels = reveal(27, {17})};
    // The green signal lamp: the second mark.
    z[15] = {.n = 15, .closed = {.secondLook = 10}, .labels = reveal(10)};
    // The lever box: its lid opens and four levers are pulled in the order of the model's light;
    // inside, a pattern stencil.
    z[16] = {.n = 16, .closed = {.secondLook = 18, .items = {10}},
             .labels = {skip(17, "a2", Otherwise::ArmClick), skip(18, "a4", Otherwise::UnlockSetUpPuzzle), lock(),
                        settle({10})},
             .click = {.tapFlag = 17},
             .puzzle = zs::orderedReset({.buttons = 4, .order = {1, 3, 2, 4}, .gates = {16}, .goal = 18})};
    // The stair lamp: lit with the matches, it shows the number of the lockbox above.
    z[17] = {.n = 17, .closed = {.secondLook = 1}, .labels = reveal(1)};
    // The winch: the crank turns its drum round to five numbers for the chronometer case.
    z[18] = {.n = 18, .closed = {.secondLook = 3}, .labels = reveal(3)};
    // The blue signal lamp: the third mark.
    z[19] = {.n = 19, .closed = {.secondLook = 11}, .labels = reveal(11)};

    // ---- room view 3: the lantern room
    // The fog bell: rung as often as the clock strikes; under it, the tide card.
    z[20] = {.n = 20, .closed = {.secondLook = 15, .items = {8}},
             .labels = {skip(15, "a3", Otherwise::SetUpPuzzle), lock(), settle({8})},
             .puzzle = zs::orderedPress(
                 {.buttons = 1, .order = {1, 1, 1, 1, 1}, .gates = {14}, .goal = 15, .success = "a2"})};
    // The lockbox's four number dials; inside, the winch crank.
    z[21] = {.n = 21, .closed = {.secondLook = 2, .items = {2}}, .labels = dialFace(2, {2}), .click = kInner,
             .puzzle = zs::dials({.wrap = 10, .targets = {4, 3, 5, 6}, .gates = {1}, .goal = 2})};
    // The signal console: five lamps flashed in the signal book's order; a drawer below
    // holds the iron door key.
    z[22] = {.n = 22, .closed = {.secondLook = 30, .items = {19}},
             .labels = {skip(30, "a4", Otherwise::ArmClick), skip(30, "a4", Otherwise::SetUpPuzzle), lock(),
                        settle({19})},
             .puzzle = std::make_shared<GlowSequence>(GlowSequenceDef{
                 .order = {1, 1, 2, 2, 3, 4, 4, 5, 5}, .gate = 29, .goal = 30, .useUp = 18})};
    // The pattern lamp: the stencil goes in and three squares of its grid light up.
    z[23] = {.n = 23, .closed = {.secondLook = 19}, .labels = reveal(19)};
    // The colour keys of the lamp: pressed in the order of the three signal lamps below;
    // a flap opens on the clock key.
    z[24] = {.n = 24, .closed = {.secondLook = 13, .items = {7}},
             .labels = {skip(12, "a2", Otherwise::ArmClick), skip(13, "a4", Otherwise::UnlockSetUpPuzzle), lock(),
                        settle({7})},
             .click = {.tapFlag = 12},
             .puzzle = zs::orderedReset({.buttons = 4, .order = {1, 3, 2}, .gates = {9, 10, 11}, .goal = 13})};
    // The turntable's clockwork: with its gear back it turns and shows four weather signs.
    z[25] = {.n = 25, .closed = {.secondLook = 21}, .labels = reveal(21)};
    // The sea-sign chest's four dials; inside, a spyglass lens.
    z[26] = {.n = 26, .closed = {.secondLook = 5, .items = {3}}, .labels = dialFace(5, {3}), .click = kInner,
             .puzzle = zs::dials({.wrap = 6, .targets = {5, 3, 2, 4}, .gates = {4}, .goal = 5})};
    // The strongbox's four number dials, set from the letter's hidden figures (the letter
    // is put away with the solve); inside, an oil can.
    z[27] = {.n = 27, .closed = {.secondLook = 26, .items = {16}}, .labels = dialFace(26, {16}), .click = kInner,
             .puzzle = zs::dials({.wrap = 10, .targets = {1, 7, 9, 5}, .gates = {25}, .goal = 26, .useUp = 15})};
    return z;
}

std::vector<UseRule> useRules() {
    return {
        noUse(),
        useAt({{.flag = 1, .at = 17}}),                 // 1 matches: the stair lamp
        useAt({{.flag = 3, .at = 18}}),                 // 2 crank: the winch
        useAt({{.flag = 7, .at = 11, .label = "a2"}}),  // 3 lens: the spyglass, cap off
        useAt({{.flag = 9, .at = 10}}),                 // 4 red glass: the red lamp
        useAt({{.flag = 10, .at = 15}}),                // 5 green glass: the green lamp
        useAt({{.flag = 11, .at = 19}}),                // 6 blue glass: the blue lamp
        useAt({{.flag = 14, .at = 2}}),                 // 7 clock key: the wall clock
        useAt({{.flag = 35, .at = 9, .label = "a2"}}),  // 8 tide card: the tide clock, glass open
        useAt({{.flag = 16, .at = 1}}),                 // 9 model lamp: the model lighthouse
        useAt({{.flag = 19, .at = 23}}),                // 10 stencil: the pattern lamp
        useAt({{.flag = 21, .at = 25}}),                // 11 gear: the turntable
        useAt({{.flag = 23, .at = 12}}),                // 12 screwdriver: the wall plate
        useAt({{.flag = 24, .at = 7}}),                 // 13 small key: the desk drawer
        useInInspectWindow({{.flag = 25, .at = 1}}),                 // 14 magnifying glass: the letter's close-up
        noUse(),                                        // 15 the keeper's letter: read, not used
        useAt({{.flag = 27, .at = 14}}),                // 16 oil can: the floor hatch
        useAt({{.flag = 28, .at = 6}}),                 // 17 crowbar: the floorboard
        noUse(),                                        // 18 the signal book: read, not used
        useAt({{.flag = 31, .at = 13}}),                // 19 iron key: the door
    };
}

std::vector<std::vector<FlagRef>> completion() {
    return {
        {},
        {flagRef(18)},                           // 1
        {flagRef(15)},                           // 2
        {itemRef(4), itemRef(5), itemRef(6)},    // 3
        {flagRef(5)},                            // 4
        {itemRef(11)},                           // 5
        {itemRef(18)},                           // 6
        {itemRef(14)},                           // 7
        {itemRef(12)},                           // 8
        {itemRef(9)},                            // 9
        {flagRef(13)},                           // 10
        {flagRef(8)},                            // 11
        {itemRef(13)},                           // 12
        {flagRef(31)},                           // 13
        {itemRef(17)},                           // 14
        {flagRef(13)},                           // 15
        {itemRef(10)},                           // 16
        {flagRef(2)},                            // 17
        {flagRef(4)},                            // 18
        {flagRef(13)},                           // 19
        {itemRef(8)},                            // 20
        {itemRef(2)},                            // 21
        {itemRef(19)},                           // 22
        {flagRef(20)},                           // 23
        {itemRef(7)},                            // 24
        {flagRef(22)},                           // 25
        {itemRef(3)},                            // 26
        {itemRef(16)},                           // 27
    };
}

}  // namespace

LevelData level2Data() {
    return LevelData{
        .itemCount = 19,
        .flagCount = 36,
        .zoomCount = 27,
        .rooms = {{{.first = 1, .last = 8, .looseItems = {1}},
                   {.first = 9, .last = 19},
                   {.first = 20, .last = 27, .looseItems = {15}}}},
        .useRules = useRules(),
        .completion = completion(),
        .inspect = {{},
                    // The keeper's letter: the magnifying glass passes over it and shows
                    // the tiny figures in its corner; afterwards it opens showing them.
                    {.item = 15, .actions = {skip(25, "a3"), mark(25), settle()}},
                    // The signal book: reading its page is the step.
                    {.item = 18, .actions = {look(29)}}},
        .zoomShots = zoomShots(),
    };
}

}  // namespace lh
