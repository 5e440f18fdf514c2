// Level 2, the lighthouse on Gull Rock: the keeper's cottage (room view 1), the watch room
// with the way out (room view 2) and the lantern room at the top of the tower (room view 3).
//
// The tables read like the level's design sheet. Flags and items go by their names below,
// numbered as the sheet (and the saved game) numbers them; the comments name what the
// player sees.
#include "level2.h"

#include "level2_glow_sequence.h"

namespace lh {

namespace {

using namespace zs;

// The progress flags, as the saved game numbers them.
enum Flag : int {
    StairLampLit = 1,
    LockboxOpen,
    WinchTurned,
    ChronometerOpen,
    SeaSignChestOpen,
    SpyglassCapOff,
    SpyglassLensIn,
    SeaChestOpen,
    RedGlassIn,
    GreenGlassIn,
    BlueGlassIn,
    ColourKeysFlapOpen,
    ColourKeysSolved,
    ClockWound,
    FogBellRung,
    ModelLampIn,
    LeverBoxLidOpen,
    LeversPulled,
    StencilIn,
    TilesSolved,
    TurntableGearIn,
    BarometerOpen,
    WallPlateOff,
    DeskDrawerOpen,
    LetterMagnified,
    StrongboxOpen,
    HatchOiled,
    FloorboardLifted,
    SignalBookRead,
    ConsoleSolved,
    IronKeyTurned,
    DoorCloseUpShut,
    WayOutOpen,
    TideClockGlassOpen,
    TideCardIn,
    TideClockSolved,
};

// The items, as the inventory numbers them.
enum Item : int {
    Matches = 1,
    WinchCrank,
    SpyglassLens,
    RedGlass,
    GreenGlass,
    BlueGlass,
    ClockKey,
    TideCard,
    ModelLamp,
    Stencil,
    BrassGear,
    Screwdriver,
    SmallKey,
    MagnifyingGlass,
    KeepersLetter,    // read, then put away by the strongbox
    OilCan,
    Crowbar,
    SignalBook,       // read, then used up by the console
    IronKey,
};

std::vector<ZoomShot> zoomShots() {
    std::vector<ZoomShot> z(28);
    // ---- room view 1: the keeper's cottage
    // The model lighthouse on the table: its lamp goes in, and its light goes round the
    // four windows in the order of the watch-room levers, every time it is opened again.
    z[1] = {.n = 1, .closed = {.secondLook = ModelLampIn}, .labels = revealShownAgain(ModelLampIn),
            .takes = {{ModelLamp, ModelLampIn}}, .doneWhen = LeversPulled};
    // The wall clock: wound with its key, it strikes five (the fog bell's count).
    z[2] = {.n = 2, .closed = {.secondLook = ClockWound}, .labels = reveal(ClockWound),
            .takes = {{ClockKey, ClockWound}}, .doneWhen = FogBellRung};
    // The sea chest's four number dials; inside, three coloured lamp glasses.
    z[3] = {.n = 3, .closed = {.secondLook = SeaChestOpen, .items = {RedGlass, GreenGlass, BlueGlass}},
            .labels = dialFace(SeaChestOpen, {RedGlass, GreenGlass, BlueGlass}), .click = kEnterInner,
            .puzzle = dials({.wrap = 11, .targets = {6, 4, 9, 8}, .gates = {SpyglassLensIn}, .goal = SeaChestOpen})};
    // The chronometer case's five number dials; the open case shows four sea signs.
    z[4] = {.n = 4, .closed = {.secondLook = ChronometerOpen}, .labels = dialFace(ChronometerOpen), .click = kEnterInner,
            .puzzle = dials({.wrap = 11, .targets = {7, 3, 6, 5, 10}, .gates = {WinchTurned}, .goal = ChronometerOpen}),
            .doneWhen = SeaSignChestOpen};
    // The tile panel: nine tiles turned dark or starred; behind it, a brass gear.
    z[5] = {.n = 5, .closed = {.secondLook = TilesSolved, .items = {BrassGear}},
            .labels = tapThenPuzzle(TilesSolved, mark(TilesSolved), {BrassGear}, true),
            .puzzle = cells({.targets = {1, 2, 1, 1, 1, 2, 1, 2, 1}, .gates = {StencilIn}, .goal = TilesSolved})};
    // The nailed-down floorboard: the crowbar lifts it; under it, the signal book.
    z[6] = {.n = 6, .closed = {.secondLook = FloorboardLifted, .items = {SignalBook}},
            .labels = reveal(FloorboardLifted, {SignalBook}), .takes = {{Crowbar, FloorboardLifted}}};
    // The desk drawer: the small key opens it; inside, a magnifying glass.
    z[7] = {.n = 7, .closed = {.secondLook = DeskDrawerOpen, .items = {MagnifyingGlass}},
            .labels = reveal(DeskDrawerOpen, {MagnifyingGlass}), .takes = {{SmallKey, DeskDrawerOpen}}};
    // The barometer box's four weather dials; inside, a screwdriver.
    z[8] = {.n = 8, .closed = {.secondLook = BarometerOpen, .items = {Screwdriver}},
            .labels = dialFace(BarometerOpen, {Screwdriver}), .click = kEnterInner,
            .puzzle = dials({.wrap = 7, .targets = {3, 6, 5, 2}, .gates = {TurntableGearIn}, .goal = BarometerOpen})};

    // ---- room view 2: the watch room
    // The tide clock: its glass opens, the tide card goes into its slot, and its twelve
    // hour buttons are pressed in the card's order; three lamps count the card's rows.
    z[9] = {.n = 9, .closed = {.secondLook = TideCardIn, .thirdLook = TideClockSolved, .items = {ModelLamp}},
            .labels = openUseThenPuzzle(TideClockGlassOpen, TideCardIn, TideClockSolved, mark(TideClockSolved),
                                        {ModelLamp}),
            .takes = {{TideCard, TideCardIn, "a2"}},  // the glass open
            .click = {.tapFlag = TideClockGlassOpen},
            .puzzle = orderedReset({.buttons = 12,
                                    .order = {12, 2, 7, 4, 11, 10, 6, 1, 3, 5, 9, 8},
                                    .goal = TideClockSolved,
                                    .success = "a5",
                                    .lamps = {{"First", {12, 2, 7, 4, 11}},
                                              {"Second", {10, 6, 1}},
                                              {"Third", {3, 5, 9, 8}}}})};
    // The red signal lamp: its glass goes in and it shows the first of three marks.
    z[10] = {.n = 10, .closed = {.secondLook = RedGlassIn}, .labels = reveal(RedGlassIn),
             .takes = {{RedGlass, RedGlassIn}}, .doneWhen = ColourKeysSolved};
    // The spyglass at the window: its cap comes off, the lens goes in, and far out a buoy
    // shows the sea chest's number.
    z[11] = {.n = 11, .closed = {.secondLook = SpyglassLensIn},
             .labels = {skip(SpyglassCapOff, "a2", Otherwise::ArmClick), skip(SpyglassLensIn, "a4"),
                        mark(SpyglassLensIn), settle()},
             .takes = {{SpyglassLens, SpyglassLensIn, "a2"}},  // the cap off
             .click = {.tapFlag = SpyglassCapOff}, .doneWhen = SeaChestOpen};
    // The screwed wall plate: behind it, a small key.
    z[12] = {.n = 12, .closed = {.secondLook = WallPlateOff, .items = {SmallKey}}, .labels = reveal(WallPlateOff, {SmallKey}),
             .takes = {{Screwdriver, WallPlateOff}}};
    // The way out: the iron key turns, the close-up closes by itself and the door swings open.
    const Door door{.goal = IronKeyTurned, .close = DoorCloseUpShut, .done = WayOutOpen};
    z[13] = {.n = 13, .closed = {.door = door}, .labels = keyTurnsThenCloses(door, mark(IronKeyTurned), 120),
             .takes = {{IronKey, IronKeyTurned}}};
    // The rusted floor hatch: oiled, it opens; inside, a crowbar.
    z[14] = {.n = 14, .closed = {.secondLook = HatchOiled, .items = {Crowbar}}, .labels = reveal(HatchOiled, {Crowbar}),
             .takes = {{OilCan, HatchOiled}}};
    // The green signal lamp: the second mark.
    z[15] = {.n = 15, .closed = {.secondLook = GreenGlassIn}, .labels = reveal(GreenGlassIn),
             .takes = {{GreenGlass, GreenGlassIn}}, .doneWhen = ColourKeysSolved};
    // The lever box: its lid opens and four levers are pulled in the order of the model's light;
    // inside, a pattern stencil.
    z[16] = {.n = 16, .closed = {.secondLook = LeversPulled, .items = {Stencil}},
             .labels = lidThenPuzzle(LeverBoxLidOpen, LeversPulled, {Stencil}),
             .click = {.tapFlag = LeverBoxLidOpen},
             .puzzle = orderedReset({.buttons = 4, .order = {1, 3, 2, 4}, .gates = {ModelLampIn}, .goal = LeversPulled})};
    // The stair lamp: lit with the matches, it shows the number of the lockbox above.
    z[17] = {.n = 17, .closed = {.secondLook = StairLampLit}, .labels = reveal(StairLampLit),
             .takes = {{Matches, StairLampLit}}, .doneWhen = LockboxOpen};
    // The winch: the crank turns its drum round to five numbers for the chronometer case.
    z[18] = {.n = 18, .closed = {.secondLook = WinchTurned}, .labels = reveal(WinchTurned),
             .takes = {{WinchCrank, WinchTurned}}, .doneWhen = ChronometerOpen};
    // The blue signal lamp: the third mark.
    z[19] = {.n = 19, .closed = {.secondLook = BlueGlassIn}, .labels = reveal(BlueGlassIn),
             .takes = {{BlueGlass, BlueGlassIn}}, .doneWhen = ColourKeysSolved};

    // ---- room view 3: the lantern room
    // The fog bell: rung as often as the clock strikes; under it, the tide card.
    z[20] = {.n = 20, .closed = {.secondLook = FogBellRung, .items = {TideCard}},
             .labels = puzzleOnOpen(FogBellRung, {TideCard}),
             .puzzle = orderedPress({.buttons = 1, .order = {1, 1, 1, 1, 1}, .gates = {ClockWound},
                                     .goal = FogBellRung, .success = "a2"})};
    // The lockbox's four number dials; inside, the winch crank.
    z[21] = {.n = 21, .closed = {.secondLook = LockboxOpen, .items = {WinchCrank}},
             .labels = dialFace(LockboxOpen, {WinchCrank}), .click = kEnterInner,
             .puzzle = dials({.wrap = 10, .targets = {4, 3, 5, 6}, .gates = {StairLampLit}, .goal = LockboxOpen})};
    // The signal console: five lamps flashed in the signal book's order; a drawer below
    // holds the iron door key.
    z[22] = {.n = 22, .closed = {.secondLook = ConsoleSolved, .items = {IronKey}},
             .labels = tapThenPuzzle(ConsoleSolved, lock(), {IronKey}),
             .puzzle = std::make_shared<GlowSequence>(GlowSequenceDef{
                 .order = {1, 1, 2, 2, 3, 4, 4, 5, 5}, .gate = SignalBookRead, .goal = ConsoleSolved,
                 .useUp = SignalBook})};
    // The pattern lamp: the stencil goes in and three squares of its grid light up.
    z[23] = {.n = 23, .closed = {.secondLook = StencilIn}, .labels = reveal(StencilIn), .takes = {{Stencil, StencilIn}},
             .doneWhen = TilesSolved};
    // The colour keys of the lamp: pressed in the order of the three signal lamps below;
    // a flap opens on the clock key.
    z[24] = {.n = 24, .closed = {.secondLook = ColourKeysSolved, .items = {ClockKey}},
             .labels = lidThenPuzzle(ColourKeysFlapOpen, ColourKeysSolved, {ClockKey}),
             .click = {.tapFlag = ColourKeysFlapOpen},
             .puzzle = orderedReset({.buttons = 4, .order = {1, 3, 2}, .gates = {RedGlassIn, GreenGlassIn, BlueGlassIn},
                                     .goal = ColourKeysSolved})};
    // The turntable's clockwork: with its gear back it turns and shows four weather signs.
    z[25] = {.n = 25, .closed = {.secondLook = TurntableGearIn}, .labels = reveal(TurntableGearIn),
             .takes = {{BrassGear, TurntableGearIn}}, .doneWhen = BarometerOpen};
    // The sea-sign chest's four dials; inside, a spyglass lens.
    z[26] = {.n = 26, .closed = {.secondLook = SeaSignChestOpen, .items = {SpyglassLens}},
             .labels = dialFace(SeaSignChestOpen, {SpyglassLens}), .click = kEnterInner,
             .puzzle = dials({.wrap = 6, .targets = {5, 3, 2, 4}, .gates = {ChronometerOpen}, .goal = SeaSignChestOpen})};
    // The strongbox's four number dials, set from the letter's hidden figures (the letter
    // is put away with the solve); inside, an oil can.
    z[27] = {.n = 27, .closed = {.secondLook = StrongboxOpen, .items = {OilCan}},
             .labels = dialFace(StrongboxOpen, {OilCan}), .click = kEnterInner,
             .puzzle = dials({.wrap = 10, .targets = {1, 7, 9, 5}, .gates = {LetterMagnified}, .goal = StrongboxOpen,
                              .useUp = KeepersLetter})};
    return z;
}

}  // namespace

LevelData level2Data() {
    return LevelData{
        .itemCount = IronKey,
        .flagCount = TideClockSolved,
        .zoomCount = 27,
        .rooms = {{{.first = 1, .last = 8, .looseItems = {Matches}},
                   {.first = 9, .last = 19},
                   {.first = 20, .last = 27, .looseItems = {KeepersLetter}}}},
        .inspect = {{},
                    // The keeper's letter: the magnifying glass passes over it and shows
                    // the tiny figures in its corner; afterwards it opens showing them.
                    {.item = KeepersLetter, .actions = reveal(LetterMagnified),
                     .takes = {{MagnifyingGlass, LetterMagnified}}},
                    // The signal book: reading its page is the step.
                    {.item = SignalBook, .actions = {look(SignalBookRead)}}},
        .zoomShots = zoomShots(),
    };
}

}  // namespace lh
