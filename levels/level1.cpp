// Level 1, the Lamplighter's Workshop: the workbench wall (room view 1), the study (room
// view 2) and the tower door (room view 3).
//
// The tables read like the level's design sheet. Flags and items are numbered as on the
// sheet; the comments name what the player sees. The chain runs from the matches in the
// tin to the door key in the chimes' drawer; the answers of the puzzles are drawn in the
// art where the chain brings the player before the puzzle (tools/artgen/level1.py).
#include "level1.h"

#include "level1_block.h"
#include "shell/sound_names.h"
#include "zoomshots/attach.h"

namespace lh {

namespace {

using zs::ClosedView;
using zs::Door;
using zs::FlagChild;
using zs::LabelAction;
using zs::Otherwise;
using zs::ZoomHost;
using zs::ZoomShot;
using zs::closeAfter;
using zs::continueIf;
using zs::kLeaveInner;
using zs::lock;
using zs::look;
using zs::mark;
using zs::settle;
using zs::skip;
using zs::skipShowingGroup;
using zs::withClues;

// ---- the shapes that recur, written once

// A place that takes an item: skip to the end once its flag is set, mark the flag while the
// animation runs, settle with what it hands out.
std::vector<LabelAction> reveal(int flag, std::vector<int> items = {}) {
    return {skip(flag, "a3"), mark(flag), settle(std::move(items))};
}

// A puzzle behind a tap: clickmc on "a1", the puzzle on "a2", the solve animation from "a3"
// (marking the goal, or only locking where the solving press has set it), settling on "a4".
// `unlock`: the input lock goes off before the puzzle is set up (the cells).
std::vector<LabelAction> tapThenPuzzle(int goal, LabelAction solve, std::vector<int> items, bool unlock = false) {
    return {skip(goal, "a4", Otherwise::ArmClick),
            skip(goal, "a4", unlock ? Otherwise::UnlockSetUpPuzzle : Otherwise::SetUpPuzzle), std::move(solve),
            settle(std::move(items))};
}

// A dial face behind a tap: the tap enters the inner view, so the down arrow first brings
// the face back to "a1"; solving leaves the inner view.
std::vector<LabelAction> dialFace(int goal, std::vector<int> items) {
    return tapThenPuzzle(goal, mark(goal, kLeaveInner), std::move(items));
}

const zs::Click kInner{.enterInner = true};

// "a1" of a lens stand: its paint ring (the clue child) shows once the lenses are found,
// then the usual skip. The art cannot place a child hidden, so the ring is hidden here
// while its flag is 0 (the clue step itself only ever shows it).
LabelAction clueSkip(std::string clue, int clueFlag, int flag) {
    auto hideThenSkip = [clue, clueFlag, flag](ZoomHost& host, const ClipPtr& clip, const std::string& own) {
        if (auto c = clip->child(clue)) c->setVisible(host.flag(clueFlag) == 1);
        if (host.flag(flag) == 1 && clip->frameOf("a3")) clip->gotoAndStop("a3");
        else zs::showOwnLabel(clip, own);
    };
    LabelAction a = zs::custom(hideThenSkip);
    a.reads = {flag};
    return withClues({{clue, clueFlag}}, std::move(a));
}

// "a3" of the two places that share the oil can (item 6), zoom shots 13 and 17: the place
// that takes it second (both flags of `both` set) uses it up and remembers so in its own
// `done` flag; the first one gives its icon back. Then it settles with its item.
LabelAction settleSharingOil(int done, std::vector<int> items) {
    constexpr int kOilCan = 6;
    const std::vector<int> both = {10, 11};
    LabelAction a = zs::custom([done, both, items](ZoomHost& host, const ClipPtr& clip, const std::string& own) {
        zs::showOwnLabel(clip, own);
        bool all = true;
        for (int f : both) all = all && host.flag(f) == 1;
        host.showIcon(kOilCan);
        if (all && host.flag(done) == 0) {
            host.playSound(sounds::kSolved);
            host.setFlag(done);
            host.useUpItem(kOilCan);
        }
        host.unlockInput();
        host.wireItemPictures(clip, items);
    });
    a.items = std::move(items);  // the pick-up children the art must hold
    a.reads = both;
    a.reads.push_back(done);
    a.sets = {done};
    return a;
}

std::vector<ZoomShot> zoomShots() {
    std::vector<ZoomShot> z(30);
    // ---- room view 1: the workbench wall
    // The window: twelve panes lit or dark as the magic lantern shows; the sill drawer
    // holds a brass cog.
    z[1] = {.n = 1, .closed = {.secondLook = 26, .items = {16}}, .labels = tapThenPuzzle(26, mark(26), {16}, true),
            .puzzle = zs::cells({.targets = {2, 1, 1, 2, 1, 1, 2, 2, 1, 2, 2, 2}, .gates = {25}, .goal = 26})};
    // The lever chest: silver knob twice, gold knob four times (the note on the tower
    // wall), by lantern light; inside, the three lenses.
    z[2] = {.n = 2, .closed = {.secondLook = 3, .items = {2, 3, 4}}, .labels = tapThenPuzzle(3, lock(), {2, 3, 4}),
            .puzzle = zs::orderedPress({.buttons = 2, .order = {1, 1, 2, 2, 2, 2}, .gates = {1, 2}, .goal = 3})};
    // The tin of matches on the shelf.
    z[3] = {.n = 3, .closed = {.hasClip = false, .items = {1}}, .labels = {settle({1})}};
    // The crank box: cranked, its blind rolls up on three blue and three red dots.
    z[4] = {.n = 4, .closed = {.secondLook = 8}, .labels = reveal(8)};
    // The screwed panel: behind it, the bellows.
    z[5] = {.n = 5, .closed = {.secondLook = 20, .items = {13}}, .labels = reveal(20, {13})};
    // The great lamp: with a wick it lights, and its shade shows the five signal lamps,
    // every time it is looked at again.
    z[6] = {.n = 6, .closed = {.secondLook = 31}, .labels = {skip(31, "a3"), mark(31), continueIf(31), lock(), settle()}};
    // The stone plaque: a sun and a moon tile in their hollows slide it up; behind it, the
    // cupboard key.
    z[7] = {.n = 7, .closed = {.secondLook = 14, .items = {9}, .group = {{"s_7", 15}, {"s_8", 16}}},
            .labels = {skipShowingGroup(14, "a3", {{"s_7", 15}, {"s_8", 16}}), mark(14), settle({9})}};
    // The strongbox: three Roman dials, V IV II (scratched in the candle niche); inside,
    // a screwdriver and a letter.
    z[8] = {.n = 8, .closed = {.secondLook = 19, .items = {11, 12}}, .labels = dialFace(19, {11, 12}), .click = kInner,
            .puzzle = zs::dials({.wrap = 6, .targets = {5, 4, 2}, .gates = {18}, .goal = 19})};

    // ---- room view 2: the study
    // The locked cupboard: the candle.
    z[9] = {.n = 9, .closed = {.secondLook = 17, .items = {10}}, .labels = reveal(17, {10})};
    // The lamplighter's tray: its doors open at a tap, the winding key starts it, and the
    // little lantern slides round the crate to its hook; a drawer gives the wick.
    z[10] = {.n = 10, .closed = {.secondLook = 29, .thirdLook = 30, .items = {18}},
             .labels = {skip(28, "a2", Otherwise::ArmClick), skip(29, "a4"), mark(29),
                        skip(30, "a6", Otherwise::UnlockSetUpPuzzle), mark(30, kLeaveInner), settle({18})},
             .click = {.tapFlag = 28, .enterInner = true},
             .puzzle = blockPuzzle({.goal = 30})};
    // The magic lantern: with the glass slide it throws the window panes on the wall.
    z[11] = {.n = 11, .closed = {.secondLook = 25}, .labels = reveal(25)};
    // The three lens stands on the mantel; each plate has one place cut deep, which its lens
    // lights: green in the middle, pink top left, yellow bottom right (the nine panes).
    z[12] = {.n = 12, .closed = {.secondLook = 4}, .labels = {clueSkip("green", 3, 4), mark(4), settle()}};
    // The stiff drawer: oiled, it gives the moon tile.
    z[13] = {.n = 13, .closed = {.secondLook = 11, .items = {8}}, .labels = {skip(11, "a3"), mark(11), settleSharingOil(13, {8})}};
    z[14] = {.n = 14, .closed = {.secondLook = 5}, .labels = {clueSkip("pink", 3, 5), mark(5), settle()}};
    // The signal box: the old call from the letter, bell lamp bell bell lamp; it keeps the
    // letter and shows the wall cabinet's dials, four pips and two.
    z[15] = {.n = 15, .closed = {.secondLook = 23}, .labels = tapThenPuzzle(23, lock(), {}),
             .puzzle = zs::orderedPress(
                 {.buttons = 2, .order = {2, 1, 2, 2, 1}, .gates = {22}, .goal = 23, .useUp = 12})};
    z[16] = {.n = 16, .closed = {.secondLook = 6}, .labels = {clueSkip("yellow", 3, 6), mark(6), settle()}};
    // The rusty box: oiled, it gives the sun tile.
    z[17] = {.n = 17, .closed = {.secondLook = 10, .items = {7}}, .labels = {skip(10, "a3"), mark(10), settleSharingOil(12, {7})}};
    // The wall lantern: lit with a match.
    z[18] = {.n = 18, .closed = {.secondLook = 1}, .labels = reveal(1)};
    // The chimes: the doors open at a tap, the hammer hangs on its hook, and the bars are
    // struck red, gold, blue (the sampler beside them); the drawer holds the door key.
    z[19] = {.n = 19, .closed = {.secondLook = 35, .thirdLook = 36, .items = {21}},
             .labels = {skip(34, "a2", Otherwise::ArmClick), skip(35, "a4"), mark(35),
                        skip(36, "a6", Otherwise::UnlockSetUpPuzzle), lock(), settle({21})},
             .click = {.tapFlag = 34},
             .puzzle = zs::orderedReset({.buttons = 3, .order = {3, 1, 2}, .goal = 36, .success = "a5"})};
    // The dark niche: the candle shows the numbers scratched at its back.
    z[20] = {.n = 20, .closed = {.secondLook = 18}, .labels = reveal(18)};
    // The signal lamps: the second and fourth lit, as the great lamp's shade; under the
    // flap, the pliers.
    z[21] = {.n = 21, .closed = {.secondLook = 32, .items = {19}}, .labels = tapThenPuzzle(32, mark(32), {19}, true),
             .puzzle = zs::cells({.targets = {1, 2, 1, 2, 1}, .gates = {31}, .goal = 32})};

    // ---- room view 3: the tower door
    // The button box: blue three times, red three times (the crank box's blind); inside,
    // the oil can.
    z[22] = {.n = 22, .closed = {.secondLook = 9, .items = {6}}, .labels = tapThenPuzzle(9, lock(), {6}),
             .puzzle = zs::orderedPress({.buttons = 2, .order = {1, 1, 1, 2, 2, 2}, .gates = {8}, .goal = 9})};
    // The cold stove: the bellows wake the embers; a stick of charcoal rolls out.
    z[23] = {.n = 23, .closed = {.secondLook = 21, .items = {14}}, .labels = reveal(21, {14})};
    // The wall cabinet: two pip dials, four and two; inside, the glass slide.
    z[24] = {.n = 24, .closed = {.secondLook = 24, .items = {15}}, .labels = dialFace(24, {15}), .click = kInner,
             .puzzle = zs::dials({.wrap = 5, .targets = {4, 2}, .gates = {23}, .goal = 24})};
    // The wired crate: the pliers cut the wire; in the straw, the chime hammer.
    z[25] = {.n = 25, .closed = {.secondLook = 33, .items = {20}}, .labels = reveal(33, {20})};
    // The note on the wall: the lever chest's order, read by lantern light.
    z[26] = {.n = 26, .closed = {.hasClip = false}, .labels = {look(2)}};
    // The nine-pane lantern: pink, clear, clear / clear, green, clear / clear, clear, yellow,
    // once the three lenses are in their stands; inside, the crank.
    z[27] = {.n = 27, .closed = {.secondLook = 7, .items = {5}}, .labels = dialFace(7, {5}), .click = kInner,
             .puzzle = zs::dials({.wrap = 5, .targets = {4, 1, 1, 1, 2, 1, 1, 1, 3}, .gates = {4, 5, 6}, .goal = 7})};
    // The tower door: the key turns, the close-up shuts by itself and the door swings open.
    z[28] = {.n = 28, .closed = {.door = Door{.goal = 37, .close = 38, .done = 39}},
             .labels = {skip(37, "a3"), mark(37), closeAfter(38, 120)}};
    // The stopped clock: the cog sets it going; its case opens on the winding key.
    z[29] = {.n = 29, .closed = {.secondLook = 27, .items = {17}}, .labels = reveal(27, {17})};
    return z;
}

std::vector<UseRule> useRules() {
    using T = UseTarget;
    return {
        noUse(),
        /* 1 matches      */ useAt({T{.flag = 1, .at = 18}}),
        /* 2 green lens   */ useAt({T{.flag = 4, .at = 12}}),
        /* 3 yellow lens  */ useAt({T{.flag = 6, .at = 16}}),
        /* 4 pink lens    */ useAt({T{.flag = 5, .at = 14}}),
        /* 5 crank        */ useAt({T{.flag = 8, .at = 4}}),
        /* 6 oil can      */ useAt({T{.flag = 10, .at = 17}, T{.flag = 11, .at = 13}}),
        /* 7 sun tile     */ useInGroup({T{.flag = 15, .at = 7, .done = 14}}, {15, 16}),
        /* 8 moon tile    */ useInGroup({T{.flag = 16, .at = 7, .done = 14}}, {15, 16}),
        /* 9 cupboard key */ useAt({T{.flag = 17, .at = 9}}),
        /* 10 candle      */ useAt({T{.flag = 18, .at = 20}}),
        /* 11 screwdriver */ useAt({T{.flag = 20, .at = 5}}),
        /* 12 letter      */ noUse(),
        /* 13 bellows     */ useAt({T{.flag = 21, .at = 23}}),
        /* 14 charcoal    */ useInInspectWindow({T{.flag = 22, .at = 1}}),
        /* 15 glass slide */ useAt({T{.flag = 25, .at = 11}}),
        /* 16 brass cog   */ useAt({T{.flag = 27, .at = 29}}),
        /* 17 winding key */ useAt({T{.flag = 29, .at = 10, .label = "a2"}}),
        /* 18 wick        */ useAt({T{.flag = 31, .at = 6}}),
        /* 19 pliers      */ useAt({T{.flag = 33, .at = 25}}),
        /* 20 hammer      */ useAt({T{.flag = 35, .at = 19, .label = "a2"}}),
        /* 21 door key    */ useAt({T{.flag = 37, .at = 28}}),
    };
}

// A zoom shot no longer opens once every entry of its list is 1.
std::vector<std::vector<FlagRef>> completion() {
    auto item = itemRef;
    auto flag = flagRef;
    return {
        {},
        /* 1 */ {item(16)},
        /* 2 */ {item(2), item(3), item(4)},
        /* 3 */ {item(1)},
        /* 4 */ {flag(9)},
        /* 5 */ {item(13)},
        /* 6 */ {flag(32)},
        /* 7 */ {item(9)},
        /* 8 */ {item(11), item(12)},
        /* 9 */ {item(10)},
        /* 10 */ {item(18)},
        /* 11 */ {flag(26)},
        /* 12 */ {flag(7)},
        /* 13 */ {item(8)},
        /* 14 */ {flag(7)},
        /* 15 */ {flag(24)},
        /* 16 */ {flag(7)},
        /* 17 */ {item(7)},
        /* 18 */ {flag(3)},
        /* 19 */ {item(21)},
        /* 20 */ {flag(19)},
        /* 21 */ {item(19)},
        /* 22 */ {item(6)},
        /* 23 */ {item(14)},
        /* 24 */ {item(15)},
        /* 25 */ {item(20)},
        /* 26 */ {flag(3)},
        /* 27 */ {item(5)},
        /* 28 */ {flag(37)},
        /* 29 */ {item(17)},
    };
}

}  // namespace

LevelData level1Data() {
    return LevelData{
        .level = 1,
        .storeName = "Lanternhall_01",
        .itemCount = 21,
        .flagCount = 39,
        .zoomCount = 29,
        .rooms = {RoomView{.first = 1, .last = 8}, RoomView{.first = 9, .last = 21}, RoomView{.first = 22, .last = 29}},
        .useRules = useRules(),
        .completion = completion(),
        // The letter (item 12): charcoal rubbed over it shows the signal box's call.
        .inspect = {{}, InspectFrame{.item = 12, .actions = reveal(22)}},
        .zoomShots = zoomShots(),
    };
}

}  // namespace lh
