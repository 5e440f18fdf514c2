// Level 3, the star tower: an astronomer's tower at night. Room view 1 is the study, 2 the
// instrument gallery, 3 the dome with the roof door. One chain of progress: three things to
// look at start it (the moon sketch, the torn corner and the Queen's page), and the key of the
// roof door ends it.
#include "level3.h"

#include "level3_tile_swap.h"

namespace lh {

namespace {

using namespace zs;

// ---- puzzle answers: a frame of each dial or tile, or the button of each press

const std::vector<int> Z5_ORDER_ARR = {1, 1, 1, 1};        // ring the bell push four times
const std::vector<int> Z9_ORDER_ARR = {1, 1, 1, 1, 1};     // the star knob, once per star of the Queen
const std::vector<int> Z10_FIN_ARR = {1, 6, 3};            // sun, earth, ringed planet
const std::vector<int> Z14_FIN_ARR = {3, 1, 2, 1, 3, 3};   // red, white, blue, white, red, red
const std::vector<int> Z16_FIN_ARR = {11, 7, 1, 10, 3, 2, 8, 9, 4, 6, 12, 5};
const std::vector<int> Z20_FIN_ARR = {2, 1, 2, 2, 1, 1, 2, 1, 2, 1, 2, 1};  // burning 2, dark 1
const std::vector<int> Z24_FIN_ARR = {5, 3, 7};            // full moon, first quarter, last quarter
const std::vector<int> Z26_ORDER_ARR = {1, 1, 1, 1, 1, 1};  // six strikes for the dome's star
const std::vector<int> Z28_ORDER_ARR = {1, 3, 5, 4, 2};     // the star ring as the star projector shows it

// The star map's tiles: tile i starts on frame i; its neighbours in the four-by-three grid.
const std::vector<int> Z_16_CLIP_frmArr = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const std::vector<std::vector<int>> Z_16_CLIP_nextArr = {
    {2, 5},    {1, 3, 6},    {2, 4, 7},     {3, 8},     //
    {1, 9, 6}, {2, 5, 7, 10}, {3, 6, 8, 11}, {4, 7, 12},  //
    {5, 10},   {6, 9, 11},   {10, 7, 12},   {8, 11},
};

std::shared_ptr<Puzzle> starMapTiles() {
    return std::make_shared<TileSwap>(TileSwapDef{.startFrames = Z_16_CLIP_frmArr,
                                                  .neighbours = Z_16_CLIP_nextArr,
                                                  .answer = Z16_FIN_ARR,
                                                  .goal = 18});
}

std::vector<ZoomShot> zoomShots() {
    const Click inner{.enterInner = true};
    return {
        {},
        // ---- room view 1: the study
        {.n = 1, .closed = {.secondLook = 1, .items = {2}},             // the writing desk's drawer
         .labels = {skip(1, "a3"), mark(1), settle({2})}},
        {.n = 2, .closed = {.secondLook = 2, .items = {4}},             // the music box
         .labels = {skip(2, "a3"), mark(2), settle({4})}},
        {.n = 3, .closed = {.secondLook = 3},                           // the dark alcove, lit by the hand lantern
         .labels = {skip(3, "a3"), mark(3), settle()}},
        {.n = 4, .closed = {.secondLook = 4},                           // the star projector shows its slide each time
         .labels = {replay(4, "a2"), mark(4), settle()}},
        {.n = 5, .closed = {.secondLook = 5, .items = {7}},             // the cabinet with the bell push
         .labels = {skip(5, "a3", Otherwise::SetUpPuzzle), lock(), settle({7})},
         .puzzle = orderedPress({.buttons = 1, .order = Z5_ORDER_ARR, .gates = {24}, .goal = 5, .success = "a2"})},
        {.n = 6, .closed = {.secondLook = 6},                           // the star atlas, read through the magnifier
         .labels = {skip(6, "a3"), mark(6), settle()}},
        {.n = 7, .closed = {.hasClip = false},                 // the framed moon sketch
         .labels = {look(7)}},
        {.n = 8, .closed = {.secondLook = 8},                           // the celestial globe
         .labels = {skip(8, "a3"), mark(8), settle()}},
        {.n = 9, .closed = {.secondLook = 9, .thirdLook = 10, .items = {3}},    // the plate in the wall and its safe
         .labels = {skip(9, "a3"), mark(9), skip(10, "a5", Otherwise::UnlockSetUpPuzzle), mark(10), settle({3})},
         .puzzle = orderedPress(
             {.buttons = 1, .order = Z9_ORDER_ARR, .gates = {19}, .goal = 10, .success = "a4", .setUpGate = 19})},
        // ---- room view 2: the instrument gallery
        {.n = 10, .closed = {.secondLook = 11, .items = {10}},          // the chest of the planets
         .labels = {skip(11, "a4", Otherwise::ArmClick), skip(11, "a4", Otherwise::SetUpPuzzle), mark(11, kLeaveInner),
                    settle({10})},
         .click = inner,
         .puzzle = dials({.wrap = 7, .targets = Z10_FIN_ARR, .gates = {3}, .goal = 11, .delayMs = 300})},
        {.n = 11, .closed = {.secondLook = 12, .items = {11}},          // the stiff orrery
         .labels = {skip(12, "a3"), mark(12), settle({11})}},
        {.n = 12, .closed = {.secondLook = 13, .items = {13}},          // the drawer with no handle
         .labels = {skip(13, "a3"), mark(13), settle({13})}},
        {.n = 13, .closed = {.secondLook = 14, .items = {14}},          // the clockwork bird
         .labels = {skip(14, "a3"), mark(14), settle({14})}},
        {.n = 14, .closed = {.secondLook = 15, .items = {15}},          // the six star lamps
         .labels = {skip(15, "a4", Otherwise::ArmClick), skip(15, "a4", Otherwise::SetUpPuzzle), mark(15, kLeaveInner),
                    settle({15})},
         .click = inner,
         .puzzle = dials({.wrap = 4, .targets = Z14_FIN_ARR, .gates = {8}, .goal = 15, .delayMs = 300})},
        {.n = 15, .closed = {.secondLook = 16},                         // the planisphere
         .labels = {skip(16, "a3"), mark(16), settle()}},
        {.n = 16, .closed = {.secondLook = 18, .items = {6}},           // the star map: doors, the comet, the tiles
         // Solved, it comes back framed whole ("a7") once the player steps back from the tiles.
         .labels = {skip(18, "a7", Otherwise::ArmClick), skip(17, "a4"), lock(),
                    skip(18, "a6", Otherwise::UnlockSetUpPuzzle), mark(18), settle({6}), settle({6})},
         .click = inner,
         .puzzle = starMapTiles()},
        {.n = 17, .closed = {.hasClip = false},                // the page of the Queen
         .labels = {look(19)}},
        {.n = 18, .closed = {.hasClip = false},                // the torn corner
         .labels = {look(20)}},
        // ---- room view 3: the dome
        {.n = 19, .closed = {.secondLook = 21, .items = {8}},           // the box in the moonlight
         .labels = {skip(21, "a3"), mark(21), settle({8})}},
        {.n = 20, .closed = {.secondLook = 22, .items = {16}},          // the dome's twelve lamps
         .labels = {skip(22, "a4", Otherwise::ArmClick), skip(22, "a4", Otherwise::SetUpPuzzle), mark(22, kLeaveInner),
                    settle({16})},
         .click = inner,
         .puzzle = dials({.wrap = 3, .targets = Z20_FIN_ARR, .gates = {6}, .goal = 22, .delayMs = 300})},
        {.n = 21, .closed = {.secondLook = 23, .items = {1}},           // the plaque of the moon
         .labels = {skip(23, "a3"), mark(23), settle({1})}},
        {.n = 22, .closed = {.secondLook = 24},                         // the tower clock's bell strikes each time
         .labels = {replay(24, "a2"), mark(24), settle()}},
        {.n = 23, .closed = {.secondLook = 25, .items = {18}},          // the chest with the star lock
         .labels = {skip(25, "a3"), lock(), settle({18})}},
        {.n = 24, .closed = {.secondLook = 26, .items = {5}},           // the moon box
         .labels = {skip(26, "a4", Otherwise::ArmClick), skip(26, "a4", Otherwise::SetUpPuzzle), mark(26, kLeaveInner),
                    settle({5})},
         .click = inner,
         .puzzle = dials({.wrap = 8, .targets = Z24_FIN_ARR, .gates = {7, 20}, .goal = 26, .delayMs = 300})},
        {.n = 25, .closed = {.secondLook = 27, .items = {17}},          // the stopped clock
         .labels = {skip(27, "a3"), lock(), settle({17})}},
        {.n = 26, .closed = {.secondLook = 28, .items = {9}},           // the six-pointed star
         .labels = {skip(28, "a3", Otherwise::SetUpPuzzle), lock(), settle({9})},
         .puzzle = orderedPress({.buttons = 1, .order = Z26_ORDER_ARR, .gates = {16}, .goal = 28, .success = "a2"})},
        {.n = 27,                                              // the door to the roof
         .closed = {.door = Door{.goal = 29, .close = 30, .done = 31, .openedLabel = "a3"}},
         .labels = {skip(29, "a3"), lock(), closeAfter(30, 70)}},
        {.n = 28, .closed = {.secondLook = 32, .items = {12}},          // the ring of five stars
         .labels = {skip(32, "a4", Otherwise::ArmClick), skip(32, "a4", Otherwise::SetUpPuzzle), lock(kLeaveInner),
                    settle({12})},
         .click = inner,
         .puzzle = orderedReset({.buttons = 5, .order = Z28_ORDER_ARR, .gates = {4}, .goal = 32})},
    };
}

// Item k's use rule: the flag it sets, the zoom shot it goes to and the label that zoom shot's
// puzzle clip must show. Every item has one target and is used up there.
UseRule at(int flag, int zoom, const char* label = "a1") { return useAt({{.flag = flag, .at = zoom, .label = label}}); }

}  // namespace

LevelData level3Data() {
    return LevelData{
        .level = 3,
        .storeName = "Lanternhall_03",
        .itemCount = 18,
        .flagCount = 40,
        .zoomCount = 28,
        .rooms = {RoomView{.first = 1, .last = 9}, RoomView{.first = 10, .last = 18}, RoomView{.first = 19, .last = 28}},
        .useRules =
            {
                noUse(),
                at(1, 1),         // 1 brass key: the desk drawer
                at(25, 23),       // 2 star medallion: the star chest
                at(2, 2),         // 3 winding crank: the music box
                at(12, 11),       // 4 oil can: the orrery
                at(3, 3),         // 5 hand lantern: the dark alcove
                at(4, 4),         // 6 star slide: the star projector
                at(14, 13),       // 7 cog wheel: the clockwork bird
                at(6, 6),         // 8 magnifying glass: the star atlas
                at(8, 8),         // 9 globe axis: the celestial globe
                at(9, 9),         // 10 screwdriver: the plate in the wall
                at(21, 19),       // 11 lens: the box in the moonlight
                at(13, 12),       // 12 drawer handle: the drawer with no handle
                at(24, 22),       // 13 bell hammer: the tower clock's bell
                at(23, 21),       // 14 silver crescent: the plaque of the moon
                at(27, 25),       // 15 pendulum bob: the stopped clock
                at(16, 15),       // 16 star disc: the planisphere
                at(17, 16, "a2"),  // 17 brass comet: the star map, once its doors are open
                at(29, 27),       // 18 roof door key: the door to the roof
            },
        .completion =
            {
                {},
                {itemRef(2)}, {itemRef(4)}, {flagRef(11)}, {flagRef(32)}, {itemRef(7)}, {flagRef(22)},   // 1-6
                {flagRef(26)}, {flagRef(15)}, {itemRef(3)},                                           // 7-9
                {itemRef(10)}, {itemRef(11)}, {itemRef(13)}, {itemRef(14)}, {itemRef(15)},            // 10-14
                {flagRef(28)}, {itemRef(6)}, {flagRef(10)}, {flagRef(26)},                            // 15-18
                {itemRef(8)}, {itemRef(16)}, {itemRef(1)}, {flagRef(5)}, {itemRef(18)},               // 19-23
                {itemRef(5)}, {itemRef(17)}, {itemRef(9)}, {flagRef(29)}, {itemRef(12)},              // 24-28
            },
        .inspect = {{}},
        .zoomShots = zoomShots(),
    };
}

}  // namespace lh
