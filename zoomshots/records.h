// A zoom shot written as data: what its closed view shows, the action of each label of its
// puzzle clip (in the small vocabulary below), its clickmc tap and its puzzle. One generic
// handler (zoom_shot_handler.h) runs every zoom shot of every level from such a record.
//
// A level's table reads like its design sheet, for example
//
//   {.n = 4, .closed = {.secondLook = 8},
//    .labels = {skip(8, "a3"), mark(8), settle()}},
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
    ArmClick,         // clickmc answers taps (Z_{n}_CLIP_CLICK)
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

struct ZoomShot {
    int n = 0;
    ClosedView closed;
    std::vector<LabelAction> labels;  // actions of "a1", "a2", ... of m{n}_1
    Click click;
    std::shared_ptr<Puzzle> puzzle;
};

}  // namespace lh::zs
