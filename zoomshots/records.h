// A zoom shot written as data: what its closed view shows, the action of each label of its
// puzzle clip (in the small vocabulary below), its clickmc tap and its puzzle. One generic
// handler (zoom_shot_handler.h) runs every zoom shot of every level from such a record.
//
// A level's table reads like its design sheet, for example
//
//   {.n = 4, .closed = {.secondLook = 8},
//    .labels = {skip(8, "a3"), mark(8), settle()}, .takes = {{5, 8}}},
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clip.h"

namespace lh::zs {

class ZoomHost;
class Puzzle;

// A named child made visible (or hidden) by a flag: clue children and group children s_{k}.
struct FlagChild {
    std::string child;
    int flag = 0;
};

// One flag -> label jump of a skip or replay; a skip tries its jumps in order.
struct Jump {
    int flag = 0;
    std::string label;
};

// What a skip does when none of its jumps fires, after showing its own label.
enum class Otherwise {
    Nothing,          // wait: a use rule or another step plays the clip on
    ArmClick,         // clickmc answers taps
    SetUpPuzzle,      // the zoom shot's puzzle is set up
    UnlockSetUpPuzzle,// input lock off, then the puzzle is set up
    ShowGroup,        // the group children are shown or hidden by their flags
};

// Settle's extra for items whose use rule has several targets: once every flag of
// `whenAll` is 1 the item is used up, until then its icon is shown again.
struct SettleExtra {
    int item = 0;
    std::vector<int> whenAll;
};

struct LabelAction {
    enum class Kind { None, Skip, Replay, Mark, Lock, ContinueIf, Settle, CloseAfter, Look, Custom };
    Kind kind = Kind::None;
    std::vector<Jump> jumps;            // skip, replay (first jump)
    Otherwise otherwise = Otherwise::Nothing;
    std::vector<FlagChild> group;       // skip's ShowGroup
    std::vector<FlagChild> clues;       // shown when their flag is 1, before the action
    int flag = 0;                       // mark, continue-if, close-after (B), look
    bool leaveInner = false;            // mark, lock
    std::vector<int> items;             // settle
    std::optional<SettleExtra> extra;   // settle
    int delayMs = 0;                    // close-after
    // Custom: a level's own step; gets the host, the clip and the label's name. `reads` and
    // `sets` name the flags it looks at and sets, so the level's flag chain can be checked.
    std::function<void(ZoomHost&, const ClipPtr&, const std::string&)> custom;
    std::vector<int> reads, sets;
};

// ---- the vocabulary
LabelAction skip(int flag, std::string label, Otherwise otherwise = Otherwise::Nothing);
LabelAction skip(std::vector<Jump> jumps, Otherwise otherwise = Otherwise::Nothing);
LabelAction skipShowingGroup(int flag, std::string label, std::vector<FlagChild> group);
LabelAction replay(int flag, std::string label);
LabelAction mark(int flag, bool leaveInner = false);
LabelAction lock(bool leaveInner = false);
LabelAction continueIf(int flag);
LabelAction settle(std::vector<int> items = {}, std::optional<SettleExtra> extra = std::nullopt);
LabelAction closeAfter(int flag, int delayMs);
LabelAction look(int flag);
LabelAction custom(std::function<void(ZoomHost&, const ClipPtr&, const std::string&)> fn);
// Clue children made visible by their flag before the action runs.
LabelAction withClues(std::vector<FlagChild> clues, LabelAction action);

inline constexpr bool kLeaveInner = true;

// The exit door: the child `door` of the closed-view clip's "a2" frame.
struct Door {
    int goal = 0;       // G: the key's flag
    int close = 0;      // B: set once the zoom shot is shut with the key turned (by itself or not)
    int done = 0;       // D: set when the door starts to open
    std::string openedLabel = "a4"; // what a door already opened shows
};

struct ClosedView {
    bool hasClip = true;            // m{n}_2 exists
    int secondLook = 0;             // m{n}_2 shows "a2" when this flag is 1 (once `f`)
    int thirdLook = 0;              // ... and "a3" when this one is (once `g`)
    std::vector<int> items;         // item pictures obj{k}_0 on m{n}_2 (or on m{n} without a clip)
    std::vector<FlagChild> group;   // s_{k} on m{n}_2, shown by flag while it shows "a1"
    std::optional<Door> door;
};

struct Click {
    int tapFlag = 0;                // T := 1 on the tap
    bool enterInner = false;        // downArrowClip := the puzzle clip
};

// The tap of a dial face: it enters the puzzle's inner view.
inline constexpr Click kEnterInner{.enterInner = true};

// An item a place takes: dropped on the hitMc of its clip while the clip shows `label`, it
// sets `flag` and the clip plays on. Written {item, flag} or {item, flag, "a2"}.
struct Take {
    int item = 0;
    int flag = 0;
    std::string label = "a1";
};

struct ZoomShot {
    int n = 0;
    ClosedView closed;
    std::vector<LabelAction> labels;  // actions of "a1", "a2", ... of m{n}_1
    // The items dropped here. The drop uses the item up, unless another place takes it too:
    // then the labels say when it is used up (a settle's `extra`, or a level's own step).
    std::vector<Take> takes;
    // With it, `takes` are one group that finishes the zoom shot together: each drop shows
    // the item's piece s_{k} and sets its own flag, and the drop that completes the group
    // sets this one and plays the clip on.
    int allIn = 0;
    Click click;
    std::shared_ptr<Puzzle> puzzle;
    // The flag after which a zoom shot that hands out no item no longer opens (a clue: once
    // what it tells has been done). One that hands out items is done once they are all taken,
    // the exit door once its key has turned (completionOf, engine/level_data.h).
    int doneWhen = 0;
};

// ---- the shapes that recur in every level, written once. Labels "a1", "a2", ... of the
// puzzle clip in order; `items` are what the last label hands out.

// A place that takes an item: skip to the end once its flag is set, mark the flag while the
// animation runs, settle with what it hands out.
std::vector<LabelAction> reveal(int flag, std::vector<int> items = {});
// The same where the drop has set the flag already: the animation only locks the input.
std::vector<LabelAction> revealLocked(int flag, std::vector<int> items = {});
// A reveal shown again on every later look: the clip plays its animation once more from
// "a3" (continue-if) with the input locked until it rests.
std::vector<LabelAction> revealShownAgain(int flag);
// A picture that plays from "a2" on every look once its flag is set.
std::vector<LabelAction> replayed(int flag);
// A puzzle set up as soon as the zoom shot opens; its solve locks and it settles on "a3".
std::vector<LabelAction> puzzleOnOpen(int goal, std::vector<int> items = {});
// A puzzle behind a tap: clickmc on "a1", the puzzle on "a2", the solve animation from "a3"
// (marking the goal, or only locking where the solving press has set it), settling on "a4".
// `unlock`: the input lock goes off before the puzzle is set up (the cells).
std::vector<LabelAction> tapThenPuzzle(int goal, LabelAction solve, std::vector<int> items = {}, bool unlock = false);
// A dial face behind a tap: the tap enters the inner view, so the down arrow first brings
// the face back to "a1"; solving leaves the inner view. Its record has `.click = kEnterInner`.
std::vector<LabelAction> dialFace(int goal, std::vector<int> items = {});
// A lid opened by a tap (the tap sets `tap`), then the puzzle under it on "a2"; the solving
// press sets the goal and the solve animation locks.
std::vector<LabelAction> lidThenPuzzle(int tap, int goal, std::vector<int> items = {});
// Doors opened by a tap (`tap`), an item that goes in behind them (`used`, "a2" to "a4"),
// then the puzzle on "a4" whose solve runs from "a5" and settles on "a6".
std::vector<LabelAction> openUseThenPuzzle(int tap, int used, int goal, LabelAction solve, std::vector<int> items);
// The exit door's close-up: the key turns from "a2" (`turning`: marking the door's goal or
// only locking), then the close-up shuts by itself after `delayMs`.
std::vector<LabelAction> keyTurnsThenCloses(const Door& door, LabelAction turning, int delayMs);

}  // namespace lh::zs
