// A small level for the engine tests: ten zoom shots over three room views, seven items,
// and every shape, rule kind and puzzle kind the real levels use.
//
//   room 1: 1 item only (item 1) | 2 reveal, item 1 -> flag 1, gives 2 | 3 tap then cells
//           (gate 1) -> flag 2, gives 3 | 4 two-stage reveal, item 3 -> flag 3
//   room 2: 5 dials in an inner view (gate 3) -> flag 4, gives 4, 5 | 6 group of items 4, 5
//           (flags 5, 6, done 7), gives 6 | 7 presses with reset and a lamp -> flag 8;
//           item 7 lies loose in the room
//   room 3: 8 presses without reset (gate 8) -> flag 9, uses up item 2 | 9 exit door, key
//           item 6 (flags 10, 11, 12) | 10 look -> flag 14 | 11 reveal, item 3 -> flag 15
//   item 2 has a close-up: item 7 dropped on it plays its reveal (flag 13).
//   item 3 has two targets (4 and 11): hidden after the first, used up after both.
#pragma once

#include "engine/level_data.h"
#include "zoomshots/puzzles.h"

namespace lh::test {

inline LevelData testLevelData() {
    using namespace zs;
    LevelData d;
    d.itemCount = 7;
    d.flagCount = 15;
    d.zoomCount = 11;
    d.rooms = {RoomView{1, 4}, RoomView{5, 7, {7}}, RoomView{8, 11}};
    d.inspect = {{}, {.item = 2, .actions = {skip(13, "a3"), mark(13), settle()}, .takes = {{7, 13}}}};
    const SettleExtra item3{.item = 3, .whenAll = {3, 15}};
    d.zoomShots = {
        {},
        {.n = 1, .closed = {.hasClip = false, .items = {1}}, .labels = {settle({1})}},
        {.n = 2, .closed = {.secondLook = 1, .items = {2}}, .labels = {skip(1, "a3"), mark(1), settle({2})},
         .takes = {{1, 1}}},
        {.n = 3,
         .closed = {.secondLook = 2, .items = {3}},
         .labels = {skip(2, "a4", Otherwise::ArmClick), skip(2, "a4", Otherwise::UnlockSetUpPuzzle), mark(2),
                    settle({3})},
         .puzzle = cells({.targets = {2, 1}, .gates = {1}, .goal = 2})},
        {.n = 4,
         .closed = {.secondLook = 3},
         .labels = {skip(3, "a3"), mark(3), continueIf(3), lock(), settle({}, item3)},
         .takes = {{3, 3}},
         .doneWhen = 9},
        {.n = 5,
         .closed = {.secondLook = 4},
         .labels = {skip(4, "a4", Otherwise::ArmClick), skip(4, "a4", Otherwise::SetUpPuzzle), mark(4, kLeaveInner),
                    settle({4, 5})},
         .click = {.enterInner = true},
         .puzzle = dials({.wrap = 3, .targets = {2, 2}, .gates = {3}, .goal = 4})},
        {.n = 6,
         .closed = {.secondLook = 7, .items = {6}, .group = {{"s_4", 5}, {"s_5", 6}}},
         .labels = {skipShowingGroup(7, "a3", {{"s_4", 5}, {"s_5", 6}}), mark(7), settle({6})},
         .takes = {{4, 5}, {5, 6}},
         .allIn = 7},
        {.n = 7,
         .closed = {.hasClip = false},
         .labels = {skip(8, "a3", Otherwise::SetUpPuzzle), lock(), settle()},
         .puzzle = orderedReset({.buttons = 2, .order = {2, 1}, .goal = 8, .success = "a2",
                                 .lamps = {{"lamp", {1, 2}}}}),
         .doneWhen = 8},
        {.n = 8,
         .closed = {.hasClip = false},
         .labels = {skip(9, "a3", Otherwise::SetUpPuzzle), lock(), settle()},
         .puzzle = orderedPress({.buttons = 2, .order = {1, 1, 2}, .gates = {8}, .goal = 9, .success = "a2",
                                 .useUp = 2}),
         .doneWhen = 9},
        {.n = 9,
         .closed = {.door = Door{.goal = 10, .close = 11, .done = 12}},
         .labels = {skip(10, "a3"), mark(10), closeAfter(11, 120)},
         .takes = {{6, 10}}},
        {.n = 10, .closed = {.hasClip = false}, .labels = {look(14)}},
        {.n = 11,
         .closed = {.hasClip = false},
         .labels = {skip(15, "a3"), mark(15), settle({}, item3)},
         .takes = {{3, 15}},
         .doneWhen = 15},
    };
    return d;
}

}  // namespace lh::test
