// Level 3, the star tower: an astronomer's tower at night. Room view 1 is the study, 2 the
// instrument gallery, 3 the dome with the roof door. One chain of progress: three things to
// look at start it (the moon sketch, the torn corner and the Queen's page), and the key of the
// roof door ends it.
#include "level3.h"

#include "level3_tile_swap.h"

namespace lh {

namespace {

using namespace zs;

// The progress flags, as the saved game numbers them. The chain uses 1 to 32.
enum Flag : int {
    DeskDrawerOpen = 1,
    MusicBoxWound,
    AlcoveLit,
    SlideShown,          // the star projector has shown its slide
    CabinetOpen,         // the bell push rung four times
    AtlasRead,
    MoonSketchSeen,
    GlobeAxisIn,
    WallPlateOff,
    WallSafeOpen,
    PlanetsChestOpen,
    OrreryOiled,
    DrawerHandleOn,
    BirdWound,
    StarLampsSolved,
    PlanisphereSet,
    CometIn,
    StarMapSolved,
    QueensPageSeen,
    TornCornerSeen,
    MoonlightBoxOpen,
    DomeLampsSolved,
    CrescentInPlaque,
    BellStruck,          // the tower clock's bell
    StarChestOpen,
    MoonBoxOpen,
    ClockGoing,
    StarPressedSix,      // the six-pointed star struck six times
    RoofKeyTurned,
    DoorCloseUpShut,
    RoofDoorOpen,
    StarRingSolved,
    // 33 to 40: no step reads or sets them; saved games of this level hold 40 flags.
    kFlagsInTheSave = 40,
};

// The items, as the inventory numbers them.
enum Item : int {
    BrassKey = 1,
    StarMedallion,
    WindingCrank,
    OilCan,
    HandLantern,
    StarSlide,
    CogWheel,
    MagnifyingGlass,
    GlobeAxis,
    Screwdriver,
    Lens,
    DrawerHandle,
    BellHammer,
    SilverCrescent,
    PendulumBob,
    StarDisc,
    BrassComet,
    RoofDoorKey,
};

// ---- puzzle answers: a frame of each dial or tile, or the button of each press

const std::vector<int> kBellPushes = {1, 1, 1, 1};              // ring the bell push four times
const std::vector<int> kStarKnobPresses = {1, 1, 1, 1, 1};      // the star knob, once per star of the Queen
const std::vector<int> kPlanetDials = {1, 6, 3};                // sun, earth, ringed planet
const std::vector<int> kStarLampColours = {3, 1, 2, 1, 3, 3};   // red, white, blue, white, red, red
const std::vector<int> kStarMapAnswer = {11, 7, 1, 10, 3, 2, 8, 9, 4, 6, 12, 5};
const std::vector<int> kDomeLamps = {2, 1, 2, 2, 1, 1, 2, 1, 2, 1, 2, 1};  // burning 2, dark 1
const std::vector<int> kMoonPhases = {5, 3, 7};                 // full moon, first quarter, last quarter
const std::vector<int> kStarStrikes = {1, 1, 1, 1, 1, 1};       // six strikes for the dome's star
const std::vector<int> kStarRingOrder = {1, 3, 5, 4, 2};        // the star ring as the star projector shows it

// The star map's tiles: tile i starts on frame i; its neighbours in the four-by-three grid.
const std::vector<int> kStarMapStart = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const std::vector<std::vector<int>> kStarMapNeighbours = {
    {2, 5},    {1, 3, 6},    {2, 4, 7},     {3, 8},     //
    {1, 9, 6}, {2, 5, 7, 10}, {3, 6, 8, 11}, {4, 7, 12},  //
    {5, 10},   {6, 9, 11},   {10, 7, 12},   {8, 11},
};

std::shared_ptr<Puzzle> starMapTiles() {
    return std::make_shared<TileSwap>(TileSwapDef{.startFrames = kStarMapStart,
                                                  .neighbours = kStarMapNeighbours,
                                                  .answer = kStarMapAnswer,
                                                  .goal = StarMapSolved});
}

std::vector<ZoomShot> zoomShots() {
    const Door door{.goal = RoofKeyTurned, .close = DoorCloseUpShut, .done = RoofDoorOpen, .openedLabel = "a3"};
    return {
        {},
        // ---- room view 1: the study
        {.n = 1, .closed = {.secondLook = DeskDrawerOpen, .items = {StarMedallion}},  // the writing desk's drawer
         .labels = reveal(DeskDrawerOpen, {StarMedallion}), .takes = {{BrassKey, DeskDrawerOpen}}},
        {.n = 2, .closed = {.secondLook = MusicBoxWound, .items = {OilCan}},  // the music box
         .labels = reveal(MusicBoxWound, {OilCan}), .takes = {{WindingCrank, MusicBoxWound}}},
        {.n = 3, .closed = {.secondLook = AlcoveLit},  // the dark alcove, lit by the hand lantern
         .labels = reveal(AlcoveLit), .takes = {{HandLantern, AlcoveLit}}, .doneWhen = PlanetsChestOpen},
        {.n = 4, .closed = {.secondLook = SlideShown},  // the star projector shows its slide each time
         .labels = replayed(SlideShown), .takes = {{StarSlide, SlideShown}}, .doneWhen = StarRingSolved},
        {.n = 5, .closed = {.secondLook = CabinetOpen, .items = {CogWheel}},  // the cabinet with the bell push
         .labels = puzzleOnOpen(CabinetOpen, {CogWheel}),
         .puzzle = orderedPress({.buttons = 1, .order = kBellPushes, .gates = {BellStruck}, .goal = CabinetOpen,
                                 .success = "a2"})},
        {.n = 6, .closed = {.secondLook = AtlasRead},  // the star atlas, read through the magnifier
         .labels = reveal(AtlasRead), .takes = {{MagnifyingGlass, AtlasRead}}, .doneWhen = DomeLampsSolved},
        {.n = 7, .closed = {.hasClip = false},  // the framed moon sketch
         .labels = {look(MoonSketchSeen)}, .doneWhen = MoonBoxOpen},
        {.n = 8, .closed = {.secondLook = GlobeAxisIn},  // the celestial globe
         .labels = reveal(GlobeAxisIn), .takes = {{GlobeAxis, GlobeAxisIn}}, .doneWhen = StarLampsSolved},
        {.n = 9, .closed = {.secondLook = WallPlateOff, .thirdLook = WallSafeOpen, .items = {WindingCrank}},
         // the plate in the wall and its safe
         .labels = {skip(WallPlateOff, "a3"), mark(WallPlateOff), skip(WallSafeOpen, "a5", Otherwise::UnlockSetUpPuzzle),
                    mark(WallSafeOpen), settle({WindingCrank})},
         .takes = {{Screwdriver, WallPlateOff}},
         .puzzle = orderedPress({.buttons = 1, .order = kStarKnobPresses, .gates = {QueensPageSeen},
                                 .goal = WallSafeOpen, .success = "a4", .setUpGate = QueensPageSeen})},
        // ---- room view 2: the instrument gallery
        {.n = 10, .closed = {.secondLook = PlanetsChestOpen, .items = {Screwdriver}},  // the chest of the planets
         .labels = dialFace(PlanetsChestOpen, {Screwdriver}), .click = kEnterInner,
         .puzzle = dials({.wrap = 7, .targets = kPlanetDials, .gates = {AlcoveLit}, .goal = PlanetsChestOpen,
                          .delayMs = 300})},
        {.n = 11, .closed = {.secondLook = OrreryOiled, .items = {Lens}},  // the stiff orrery
         .labels = reveal(OrreryOiled, {Lens}), .takes = {{OilCan, OrreryOiled}}},
        {.n = 12, .closed = {.secondLook = DrawerHandleOn, .items = {BellHammer}},  // the drawer with no handle
         .labels = reveal(DrawerHandleOn, {BellHammer}), .takes = {{DrawerHandle, DrawerHandleOn}}},
        {.n = 13, .closed = {.secondLook = BirdWound, .items = {SilverCrescent}},  // the clockwork bird
         .labels = reveal(BirdWound, {SilverCrescent}), .takes = {{CogWheel, BirdWound}}},
        {.n = 14, .closed = {.secondLook = StarLampsSolved, .items = {PendulumBob}},  // the six star lamps
         .labels = dialFace(StarLampsSolved, {PendulumBob}), .click = kEnterInner,
         .puzzle = dials({.wrap = 4, .targets = kStarLampColours, .gates = {GlobeAxisIn}, .goal = StarLampsSolved,
                          .delayMs = 300})},
        {.n = 15, .closed = {.secondLook = PlanisphereSet},  // the planisphere
         .labels = reveal(PlanisphereSet), .takes = {{StarDisc, PlanisphereSet}}, .doneWhen = StarPressedSix},
        {.n = 16, .closed = {.secondLook = StarMapSolved, .items = {StarSlide}},  // the star map: doors, the comet, the tiles
         // Solved, it comes back framed whole ("a7") once the player steps back from the tiles.
         .labels = {skip(StarMapSolved, "a7", Otherwise::ArmClick), skip(CometIn, "a4"), lock(),
                    skip(StarMapSolved, "a6", Otherwise::UnlockSetUpPuzzle), mark(StarMapSolved), settle({StarSlide}),
                    settle({StarSlide})},
         .takes = {{BrassComet, CometIn, "a2"}},  // the doors open
         .click = kEnterInner,
         .puzzle = starMapTiles()},
        {.n = 17, .closed = {.hasClip = false},  // the page of the Queen
         .labels = {look(QueensPageSeen)}, .doneWhen = WallSafeOpen},
        {.n = 18, .closed = {.hasClip = false},  // the torn corner
         .labels = {look(TornCornerSeen)}, .doneWhen = MoonBoxOpen},
        // ---- room view 3: the dome
        {.n = 19, .closed = {.secondLook = MoonlightBoxOpen, .items = {MagnifyingGlass}},  // the box in the moonlight
         .labels = reveal(MoonlightBoxOpen, {MagnifyingGlass}), .takes = {{Lens, MoonlightBoxOpen}}},
        {.n = 20, .closed = {.secondLook = DomeLampsSolved, .items = {StarDisc}},  // the dome's twelve lamps
         .labels = dialFace(DomeLampsSolved, {StarDisc}), .click = kEnterInner,
         .puzzle = dials({.wrap = 3, .targets = kDomeLamps, .gates = {AtlasRead}, .goal = DomeLampsSolved,
                          .delayMs = 300})},
        {.n = 21, .closed = {.secondLook = CrescentInPlaque, .items = {BrassKey}},  // the plaque of the moon
         .labels = reveal(CrescentInPlaque, {BrassKey}), .takes = {{SilverCrescent, CrescentInPlaque}}},
        {.n = 22, .closed = {.secondLook = BellStruck},  // the tower clock's bell strikes each time
         .labels = replayed(BellStruck), .takes = {{BellHammer, BellStruck}}, .doneWhen = CabinetOpen},
        {.n = 23, .closed = {.secondLook = StarChestOpen, .items = {RoofDoorKey}},  // the chest with the star lock
         .labels = revealLocked(StarChestOpen, {RoofDoorKey}), .takes = {{StarMedallion, StarChestOpen}}},
        {.n = 24, .closed = {.secondLook = MoonBoxOpen, .items = {HandLantern}},  // the moon box
         .labels = dialFace(MoonBoxOpen, {HandLantern}), .click = kEnterInner,
         .puzzle = dials({.wrap = 8, .targets = kMoonPhases, .gates = {MoonSketchSeen, TornCornerSeen},
                          .goal = MoonBoxOpen, .delayMs = 300})},
        {.n = 25, .closed = {.secondLook = ClockGoing, .items = {BrassComet}},  // the stopped clock
         .labels = revealLocked(ClockGoing, {BrassComet}), .takes = {{PendulumBob, ClockGoing}}},
        {.n = 26, .closed = {.secondLook = StarPressedSix, .items = {GlobeAxis}},  // the six-pointed star
         .labels = puzzleOnOpen(StarPressedSix, {GlobeAxis}),
         .puzzle = orderedPress({.buttons = 1, .order = kStarStrikes, .gates = {PlanisphereSet},
                                 .goal = StarPressedSix, .success = "a2"})},
        {.n = 27, .closed = {.door = door},  // the door to the roof
         .labels = keyTurnsThenCloses(door, lock(), 70), .takes = {{RoofDoorKey, RoofKeyTurned}}},
        {.n = 28, .closed = {.secondLook = StarRingSolved, .items = {DrawerHandle}},  // the ring of five stars
         .labels = tapThenPuzzle(StarRingSolved, lock(kLeaveInner), {DrawerHandle}), .click = kEnterInner,
         .puzzle = orderedReset({.buttons = 5, .order = kStarRingOrder, .gates = {SlideShown}, .goal = StarRingSolved})},
    };
}

}  // namespace

LevelData level3Data() {
    return LevelData{
        .itemCount = RoofDoorKey,
        .flagCount = kFlagsInTheSave,
        .zoomCount = 28,
        // The chain uses flags 1 to 32; saved games of this level have always held 40, so the
        // last eight stay in the layout unused.
        .reservedFlags = {33, 34, 35, 36, 37, 38, 39, 40},
        .rooms = {RoomView{.first = 1, .last = 9}, RoomView{.first = 10, .last = 18}, RoomView{.first = 19, .last = 28}},
        .inspect = {{}},
        .zoomShots = zoomShots(),
    };
}

}  // namespace lh
