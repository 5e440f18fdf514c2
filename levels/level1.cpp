// Level 1, the Lamplighter's Workshop: the workbench wall (room view 1), the study (room
// view 2) and the tower door (room view 3).
//
// The tables read like the level's design sheet. Flags and items go by their names below,
// numbered as the sheet (and the saved game) numbers them; the comments name what the
// player sees. The chain runs from the matches in the
// tin to the door key in the chimes' drawer; the answers of the puzzles are drawn in the
// art where the chain brings the player before the puzzle (tools/artgen/level1.py).
#include "level1.h"

#include "level1_block.h"
#include "zoomshots/attach.h"
#include "zoomshots/sound_names.h"

namespace lh {

namespace {

using namespace zs;

// The progress flags, as the saved game numbers them.
enum Flag : int {
    WallLanternLit = 1,    // the matches light the wall lantern
    NoteRead,              // the note on the tower wall, read by lantern light
    LeverChestOpen,
    GreenLensIn,
    PinkLensIn,
    YellowLensIn,
    NinePanesSolved,
    CrankTurned,           // the crank box's blind rolls up
    ButtonBoxOpen,
    RustyBoxOiled,
    DrawerOiled,
    OilDoneAtRustyBox,     // the oil can used up at the rusty box (the second place oiled)
    OilDoneAtDrawer,       // ... or at the stiff drawer
    PlaqueSlidUp,          // both tiles in their hollows
    SunTileIn,
    MoonTileIn,
    CupboardOpen,
    NicheLit,
    StrongboxOpen,
    PanelUnscrewed,
    StoveAwake,
    CallRubbedIn,          // charcoal over the letter
    SignalBoxSolved,
    CabinetOpen,
    SlideIn,               // the glass slide in the magic lantern
    WindowPanesSolved,
    ClockGoing,
    TrayDoorsOpen,
    TrayWound,
    LanternOnItsHook,
    GreatLampLit,
    SignalLampsSolved,
    WireCut,
    ChimesDoorsOpen,
    HammerHung,
    ChimesStruck,
    DoorKeyTurned,
    DoorCloseUpShut,
    TowerDoorOpen,
};

// The items, as the inventory numbers them.
enum Item : int {
    Matches = 1,
    GreenLens,
    YellowLens,
    PinkLens,
    Crank,
    OilCan,
    SunTile,
    MoonTile,
    CupboardKey,
    Candle,
    Screwdriver,
    Letter,          // read in its close-up, kept by the signal box
    Bellows,
    Charcoal,
    GlassSlide,
    BrassCog,
    WindingKey,
    Wick,
    Pliers,
    Hammer,
    DoorKey,
};

// ---- this level's own steps

// "a1" of a lens stand: its paint ring (the clue child) shows once the lenses are found,
// then the usual skip. The art cannot place a child hidden, so the ring is hidden here
// while its flag is 0 (the clue step itself only ever shows it).
LabelAction clueSkip(std::string clue, int clueFlag, int flag) {
    auto hideThenSkip = [clue, clueFlag, flag](ZoomHost& host, const ClipPtr& clip, const std::string& own) {
        if (auto c = clip->child(clue)) c->setVisible(host.flag(clueFlag) == 1);
        if (host.flag(flag) == 1 && clip->frameOf("a3")) clip->gotoAndStop("a3");
        else showOwnLabel(clip, own);
    };
    LabelAction a = custom(hideThenSkip);
    a.reads = {flag};
    return withClues({{clue, clueFlag}}, std::move(a));
}

// A lens stand: its lens goes in on the plate's deep place.
std::vector<LabelAction> lensStand(std::string clue, int lensIn) {
    return {clueSkip(std::move(clue), LeverChestOpen, lensIn), mark(lensIn), settle()};
}

// "a3" of the two places that share the oil can, zoom shots 13 and 17: the place that takes
// it second (both oiled) uses it up and remembers so in its own `done` flag; the first one
// gives its icon back. Then it settles with its item.
LabelAction settleSharingOil(int done, std::vector<int> items) {
    const std::vector<int> both = {RustyBoxOiled, DrawerOiled};
    LabelAction a = custom([done, both, items](ZoomHost& host, const ClipPtr& clip, const std::string& own) {
        showOwnLabel(clip, own);
        bool all = true;
        for (int f : both) all = all && host.flag(f) == 1;
        host.showIcon(OilCan);
        if (all && host.flag(done) == 0) {
            host.playSound(sounds::kSolved);
            host.setFlag(done);
            host.useUpItem(OilCan);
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

// A place oiled with the shared can: it hands out its item as the can comes back or is used up.
std::vector<LabelAction> oiled(int flag, int done, std::vector<int> items) {
    return {skip(flag, "a3"), mark(flag), settleSharingOil(done, std::move(items))};
}

std::vector<ZoomShot> zoomShots() {
    std::vector<ZoomShot> z(30);
    // ---- room view 1: the workbench wall
    // The window: twelve panes lit or dark as the magic lantern shows; the sill drawer
    // holds a brass cog.
    z[1] = {.n = 1, .closed = {.secondLook = WindowPanesSolved, .items = {BrassCog}},
            .labels = tapThenPuzzle(WindowPanesSolved, mark(WindowPanesSolved), {BrassCog}, true),
            .puzzle = cells({.targets = {2, 1, 1, 2, 1, 1, 2, 2, 1, 2, 2, 2}, .gates = {SlideIn},
                             .goal = WindowPanesSolved})};
    // The lever chest: silver knob twice, gold knob four times (the note on the tower
    // wall), by lantern light; inside, the three lenses.
    z[2] = {.n = 2, .closed = {.secondLook = LeverChestOpen, .items = {GreenLens, YellowLens, PinkLens}},
            .labels = tapThenPuzzle(LeverChestOpen, lock(), {GreenLens, YellowLens, PinkLens}),
            .puzzle = orderedPress({.buttons = 2, .order = {1, 1, 2, 2, 2, 2}, .gates = {WallLanternLit, NoteRead},
                                    .goal = LeverChestOpen})};
    // The tin of matches on the shelf.
    z[3] = {.n = 3, .closed = {.hasClip = false, .items = {Matches}}, .labels = {settle({Matches})}};
    // The crank box: cranked, its blind rolls up on three blue and three red dots.
    z[4] = {.n = 4, .closed = {.secondLook = CrankTurned}, .labels = reveal(CrankTurned),
            .takes = {{Crank, CrankTurned}}, .doneWhen = ButtonBoxOpen};
    // The screwed panel: behind it, the bellows.
    z[5] = {.n = 5, .closed = {.secondLook = PanelUnscrewed, .items = {Bellows}},
            .labels = reveal(PanelUnscrewed, {Bellows}), .takes = {{Screwdriver, PanelUnscrewed}}};
    // The great lamp: with a wick it lights, and its shade shows the five signal lamps,
    // every time it is looked at again.
    z[6] = {.n = 6, .closed = {.secondLook = GreatLampLit}, .labels = revealShownAgain(GreatLampLit),
            .takes = {{Wick, GreatLampLit}}, .doneWhen = SignalLampsSolved};
    // The stone plaque: a sun and a moon tile in their hollows slide it up; behind it, the
    // cupboard key.
    const std::vector<FlagChild> tiles = {{"s_7", SunTileIn}, {"s_8", MoonTileIn}};
    z[7] = {.n = 7, .closed = {.secondLook = PlaqueSlidUp, .items = {CupboardKey}, .group = tiles},
            .labels = {skipShowingGroup(PlaqueSlidUp, "a3", tiles), mark(PlaqueSlidUp), settle({CupboardKey})},
            .takes = {{SunTile, SunTileIn}, {MoonTile, MoonTileIn}}, .allIn = PlaqueSlidUp};
    // The strongbox: three Roman dials, V IV II (scratched in the candle niche); inside,
    // a screwdriver and the letter.
    z[8] = {.n = 8, .closed = {.secondLook = StrongboxOpen, .items = {Screwdriver, Letter}},
            .labels = dialFace(StrongboxOpen, {Screwdriver, Letter}), .click = kEnterInner,
            .puzzle = dials({.wrap = 6, .targets = {5, 4, 2}, .gates = {NicheLit}, .goal = StrongboxOpen})};

    // ---- room view 2: the study
    // The locked cupboard: the candle.
    z[9] = {.n = 9, .closed = {.secondLook = CupboardOpen, .items = {Candle}}, .labels = reveal(CupboardOpen, {Candle}),
            .takes = {{CupboardKey, CupboardOpen}}};
    // The lamplighter's tray: its doors open at a tap, the winding key starts it, and the
    // little lantern slides round the crate to its hook; a drawer gives the wick.
    z[10] = {.n = 10, .closed = {.secondLook = TrayWound, .thirdLook = LanternOnItsHook, .items = {Wick}},
             .labels = openUseThenPuzzle(TrayDoorsOpen, TrayWound, LanternOnItsHook,
                                         mark(LanternOnItsHook, kLeaveInner), {Wick}),
             .takes = {{WindingKey, TrayWound, "a2"}},  // the doors open
             .click = {.tapFlag = TrayDoorsOpen, .enterInner = true},
             .puzzle = blockPuzzle({.goal = LanternOnItsHook})};
    // The magic lantern: with the glass slide it throws the window panes on the wall.
    z[11] = {.n = 11, .closed = {.secondLook = SlideIn}, .labels = reveal(SlideIn), .takes = {{GlassSlide, SlideIn}},
             .doneWhen = WindowPanesSolved};
    // The three lens stands on the mantel; each plate has one place cut deep, which its lens
    // lights: green in the middle, pink top left, yellow bottom right (the nine panes).
    z[12] = {.n = 12, .closed = {.secondLook = GreenLensIn}, .labels = lensStand("green", GreenLensIn),
             .takes = {{GreenLens, GreenLensIn}}, .doneWhen = NinePanesSolved};
    // The stiff drawer: oiled, it gives the moon tile.
    z[13] = {.n = 13, .closed = {.secondLook = DrawerOiled, .items = {MoonTile}},
             .labels = oiled(DrawerOiled, OilDoneAtDrawer, {MoonTile}), .takes = {{OilCan, DrawerOiled}}};
    z[14] = {.n = 14, .closed = {.secondLook = PinkLensIn}, .labels = lensStand("pink", PinkLensIn),
             .takes = {{PinkLens, PinkLensIn}}, .doneWhen = NinePanesSolved};
    // The signal box: the old call from the letter, bell lamp bell bell lamp; it keeps the
    // letter and shows the wall cabinet's dials, four pips and two.
    z[15] = {.n = 15, .closed = {.secondLook = SignalBoxSolved}, .labels = tapThenPuzzle(SignalBoxSolved, lock()),
             .puzzle = orderedPress({.buttons = 2, .order = {2, 1, 2, 2, 1}, .gates = {CallRubbedIn},
                                     .goal = SignalBoxSolved, .useUp = Letter}), .doneWhen = CabinetOpen};
    z[16] = {.n = 16, .closed = {.secondLook = YellowLensIn}, .labels = lensStand("yellow", YellowLensIn),
             .takes = {{YellowLens, YellowLensIn}}, .doneWhen = NinePanesSolved};
    // The rusty box: oiled, it gives the sun tile.
    z[17] = {.n = 17, .closed = {.secondLook = RustyBoxOiled, .items = {SunTile}},
             .labels = oiled(RustyBoxOiled, OilDoneAtRustyBox, {SunTile}), .takes = {{OilCan, RustyBoxOiled}}};
    // The wall lantern: lit with a match.
    z[18] = {.n = 18, .closed = {.secondLook = WallLanternLit}, .labels = reveal(WallLanternLit),
             .takes = {{Matches, WallLanternLit}}, .doneWhen = LeverChestOpen};
    // The chimes: the doors open at a tap, the hammer hangs on its hook, and the bars are
    // struck red, gold, blue (the sampler beside them); the drawer holds the door key.
    z[19] = {.n = 19, .closed = {.secondLook = HammerHung, .thirdLook = ChimesStruck, .items = {DoorKey}},
             .labels = openUseThenPuzzle(ChimesDoorsOpen, HammerHung, ChimesStruck, lock(), {DoorKey}),
             .takes = {{Hammer, HammerHung, "a2"}},  // the doors open
             .click = {.tapFlag = ChimesDoorsOpen},
             .puzzle = orderedReset({.buttons = 3, .order = {3, 1, 2}, .goal = ChimesStruck, .success = "a5"})};
    // The dark niche: the candle shows the numbers scratched at its back.
    z[20] = {.n = 20, .closed = {.secondLook = NicheLit}, .labels = reveal(NicheLit), .takes = {{Candle, NicheLit}},
             .doneWhen = StrongboxOpen};
    // The signal lamps: the second and fourth lit, as the great lamp's shade; under the
    // flap, the pliers.
    z[21] = {.n = 21, .closed = {.secondLook = SignalLampsSolved, .items = {Pliers}},
             .labels = tapThenPuzzle(SignalLampsSolved, mark(SignalLampsSolved), {Pliers}, true),
             .puzzle = cells({.targets = {1, 2, 1, 2, 1}, .gates = {GreatLampLit}, .goal = SignalLampsSolved})};

    // ---- room view 3: the tower door
    // The button box: blue three times, red three times (the crank box's blind); inside,
    // the oil can.
    z[22] = {.n = 22, .closed = {.secondLook = ButtonBoxOpen, .items = {OilCan}},
             .labels = tapThenPuzzle(ButtonBoxOpen, lock(), {OilCan}),
             .puzzle = orderedPress({.buttons = 2, .order = {1, 1, 1, 2, 2, 2}, .gates = {CrankTurned},
                                     .goal = ButtonBoxOpen})};
    // The cold stove: the bellows wake the embers; a stick of charcoal rolls out.
    z[23] = {.n = 23, .closed = {.secondLook = StoveAwake, .items = {Charcoal}}, .labels = reveal(StoveAwake, {Charcoal}),
             .takes = {{Bellows, StoveAwake}}};
    // The wall cabinet: two pip dials, four and two; inside, the glass slide.
    z[24] = {.n = 24, .closed = {.secondLook = CabinetOpen, .items = {GlassSlide}},
             .labels = dialFace(CabinetOpen, {GlassSlide}), .click = kEnterInner,
             .puzzle = dials({.wrap = 5, .targets = {4, 2}, .gates = {SignalBoxSolved}, .goal = CabinetOpen})};
    // The wired crate: the pliers cut the wire; in the straw, the chime hammer.
    z[25] = {.n = 25, .closed = {.secondLook = WireCut, .items = {Hammer}}, .labels = reveal(WireCut, {Hammer}),
             .takes = {{Pliers, WireCut}}};
    // The note on the wall: the lever chest's order, read by lantern light.
    z[26] = {.n = 26, .closed = {.hasClip = false}, .labels = {look(NoteRead)}, .doneWhen = LeverChestOpen};
    // The nine-pane lantern: pink, clear, clear / clear, green, clear / clear, clear, yellow,
    // once the three lenses are in their stands; inside, the crank.
    z[27] = {.n = 27, .closed = {.secondLook = NinePanesSolved, .items = {Crank}},
             .labels = dialFace(NinePanesSolved, {Crank}), .click = kEnterInner,
             .puzzle = dials({.wrap = 5, .targets = {4, 1, 1, 1, 2, 1, 1, 1, 3},
                              .gates = {GreenLensIn, PinkLensIn, YellowLensIn}, .goal = NinePanesSolved})};
    // The tower door: the key turns, the close-up shuts by itself and the door swings open.
    const Door door{.goal = DoorKeyTurned, .close = DoorCloseUpShut, .done = TowerDoorOpen};
    z[28] = {.n = 28, .closed = {.door = door}, .labels = keyTurnsThenCloses(door, mark(DoorKeyTurned), 120),
             .takes = {{DoorKey, DoorKeyTurned}}};
    // The stopped clock: the cog sets it going; its case opens on the winding key.
    z[29] = {.n = 29, .closed = {.secondLook = ClockGoing, .items = {WindingKey}}, .labels = reveal(ClockGoing, {WindingKey}),
             .takes = {{BrassCog, ClockGoing}}};
    return z;
}

}  // namespace

LevelData level1Data() {
    return LevelData{
        .itemCount = DoorKey,
        .flagCount = TowerDoorOpen,
        .zoomCount = 29,
        .rooms = {RoomView{.first = 1, .last = 8}, RoomView{.first = 9, .last = 21}, RoomView{.first = 22, .last = 29}},
        // The letter: charcoal rubbed over it shows the signal box's call.
        .inspect = {{}, {.item = Letter, .actions = reveal(CallRubbedIn), .takes = {{Charcoal, CallRubbedIn}}}},
        .zoomShots = zoomShots(),
    };
}

}  // namespace lh
