// The puzzle kinds every level uses, each configured per zoom shot: cycling cells, dials,
// ordered presses (spoiled by a wrong press) and ordered presses that start over after a
// wrong press. A puzzle is set up by the otherwise part of a skip; solved, it locks input
// and after its delay plays the puzzle clip on from its success label.
//
// The solving tap itself sets the puzzle's solved flag, in the same step as it uses up any
// item: a game saved at any moment after it keeps the solve with the item (the success
// animation's own mark only sets the flag again).
//
// A puzzle whose gates are shut sleeps: its controls are dimmed, do not move and shake at a
// tap; they wake the moment the last gate opens. A press or turn that counts ticks softly, a
// press that does not flashes red.
//
// A level's one-off puzzle (a sliding block, a glow sequence, a tile swap) derives from
// Puzzle in the level's own folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/clip.h"

namespace lh::zs {

class ZoomHost;

// A child the puzzle reaches for in its puzzle clip, and how many frames it must have.
struct ControlNeed {
    std::string name;
    int minFrames = 1;
};

// How a player works a puzzle, as the puzzle tells it to the tools that describe a level
// (the walkthrough pages, the hint tests): they read it here instead of guessing it from the
// names in the art.
enum class PuzzleKind {
    Cells,         // each control tapped on through its frames until it shows its answer
    Dials,         // each dial tapped round until it shows its answer
    Presses,       // buttons pressed in the order of the answer (a slip spoils or restarts it)
    TileSwap,      // tiles swapped two at a time until each shows its answer
    SlidingBlock,  // a block picked and slid by holding arrows until it reaches its goal
};

struct PuzzleDescription {
    PuzzleKind kind = PuzzleKind::Presses;
    // The controls the player works, as paths below the puzzle clip ("c1", "puz/r2"), in
    // their numbering order.
    std::vector<std::string> controls;
    // What solves it. Cells, dials, tiles: [i-1] is the frame control i must show; presses:
    // the numbers of the buttons in the order pressed; a sliding block: none (its goal is a
    // place reached, not a setting).
    std::vector<int> answer;
};

class Puzzle {
public:
    virtual ~Puzzle() = default;
    // Arms the puzzle's controls inside the puzzle clip; its state starts over.
    virtual void setUp(ZoomHost& host, const ClipPtr& puzzleClip) = 0;
    // What the art must hold for it (checked by the art validator).
    virtual std::vector<ControlNeed> needs() const { return {}; }
    // Its kind, controls and answer (every puzzle says them).
    virtual PuzzleDescription description() const = 0;
    // The flag its solve sets; the zoom shot skips past the puzzle once it is 1.
    virtual int solvedFlag() const = 0;
    // The flags that must be 1 before a solve counts, and the item a solve uses up (0: none);
    // read by the level's dependency chart.
    virtual std::vector<int> gates() const { return {}; }
    virtual int usedItem() const { return 0; }
    // A flag was set while the puzzle's close-up is shown: a gate that opened wakes its
    // controls at once.
    virtual void flagsChanged(ZoomHost&) {}
};

// True when every gate flag is 1 (no gates: true).
bool gatesOpen(const ZoomHost& host, const std::vector<int>& gates);

// How a puzzle looks while its gates are shut: its controls c1..cN are dimmed (or, where the
// puzzle clip has an "asleep" child, that veil is shown instead) and come back to full light
// once every gate is open. While they sleep a tap on one is refused (refuseWhileAsleep).
void showGateState(const ZoomHost& host, const ClipPtr& puzzleClip, int controls, const std::vector<int>& gates);
inline constexpr double kAsleepAlpha = 0.35;

// The gate look of one opening of a puzzle: set up with its clip, shown again whenever a
// flag changes, so that the controls wake the moment the last gate opens. Only a change of
// the gates' state restyles them (a spoiled order keeps its own dimming).
class GateLook {
public:
    void setUp(const ZoomHost& host, const ClipPtr& puzzleClip, int controls, std::vector<int> gates);
    void refresh(const ZoomHost& host);
    // True when the controls sleep: their gates are shut (or `alsoShut` is a flag still 0).
    bool asleep(const ZoomHost& host) const;
    void alsoNeeds(int flag) { alsoShut_ = flag; }

private:
    ClipRef clip_;
    int controls_ = 0;
    std::vector<int> gates_;
    int alsoShut_ = 0;
    bool shownOpen_ = false;
};

// A tap on a control that sleeps: it shakes on the spot and settles where it was, with the
// refusal sound; nothing else changes. The input waits for the shake (about a quarter second).
void refuseWhileAsleep(ZoomHost& host, const ClipPtr& control);
// A short shake of a clip that refuses something (a control, a place a drop missed).
void shake(ZoomHost& host, const ClipPtr& clip, double amplitude = 7);
// The red flash of a press that does not count.
Glow wrongFlash();

// Cells c1..cN step through all their frames; solved when cell i shows targets[i-1]
// and the gates are open.
struct CellsDef {
    std::vector<int> targets;
    std::vector<int> gates;
    int goal = 0;
    std::string success = "a3";
    int delayMs = 100;
};

// Dials c1..cN step through frames 1..wrap-1; solved when dial i shows targets[i-1]
// while the gates are open. `useUp` is an item used up at the moment of success.
struct DialsDef {
    int wrap = 0;
    std::vector<int> targets;
    std::vector<int> gates;
    int goal = 0;
    std::string success = "a3";
    int delayMs = 140;
    int useUp = 0;
};

// Buttons c1..cM pressed in `order`; a press that does not count spoils the attempt until
// the set-up runs again. `setUpGate`: like a gate, the buttons sleep while that flag is 0.
struct OrderedPressDef {
    int buttons = 0;
    std::vector<int> order;
    std::vector<int> gates;
    int goal = 0;
    std::string success = "a3";
    int delayMs = 300;
    int useUp = 0;
    int setUpGate = 0;
};

// A lamp shows frame 2 once every button of its group shows frame 2.
struct Lamp {
    std::string child;
    std::vector<int> buttons;
};

// As OrderedPressDef, but a wrong press sends every button back to frame 1 after 300 ms and
// the next press counts as the first.
struct OrderedResetDef {
    int buttons = 0;
    std::vector<int> order;
    std::vector<int> gates;
    int goal = 0;
    std::string success = "a3";
    int delayMs = 300;
    std::vector<Lamp> lamps;
};

std::shared_ptr<Puzzle> cells(CellsDef def);
std::shared_ptr<Puzzle> dials(DialsDef def);
std::shared_ptr<Puzzle> orderedPress(OrderedPressDef def);
std::shared_ptr<Puzzle> orderedReset(OrderedResetDef def);

// Controls named prefix1 .. prefix{count}: numberedControls("c", 3) is c1, c2, c3.
std::vector<std::string> numberedControls(const std::string& prefix, int count);

// The number a control's name ends in: "c12" is 12 (0 when there is none).
int numberInName(const std::string& name);

}  // namespace lh::zs
