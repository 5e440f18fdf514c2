/*
 * Builds the label actions of a zoom shot as plain data; nothing is run here. The small builders
 * each set a kind and the fields that kind reads, leaving the rest at their defaults. The shapes
 * below string them into lists where position is meaning: the first entry belongs to "a1", the
 * second to "a2". Adding or removing an entry therefore means changing the jump labels too.
 */
#include "records.h"

namespace lh::zs {

using K = LabelAction::Kind;

LabelAction skip(int flag, std::string label, Otherwise otherwise) {
    return skip(std::vector<Jump>{{flag, std::move(label)}}, otherwise);
}

// The order of the jumps is kept and matters: when several of their flags are 1, the earliest
// entry wins.
LabelAction skip(std::vector<Jump> jumps, Otherwise otherwise) {
    LabelAction a;
    a.kind = K::Skip;
    a.jumps = std::move(jumps);
    a.otherwise = otherwise;
    return a;
}

LabelAction skipShowingGroup(int flag, std::string label, std::vector<FlagChild> group) {
    LabelAction a = skip(flag, std::move(label), Otherwise::ShowGroup);
    a.group = std::move(group);
    return a;
}

// The flag goes into the jump; the action's own `flag` stays 0, so code collecting flags has to
// look in `jumps`.
LabelAction replay(int flag, std::string label) {
    LabelAction a;
    a.kind = K::Replay;
    a.jumps = {{flag, std::move(label)}};
    return a;
}

LabelAction mark(int flag, bool leaveInner) {
    LabelAction a;
    a.kind = K::Mark;
    a.flag = flag;
    a.leaveInner = leaveInner;
    return a;
}

LabelAction lock(bool leaveInner) {
    LabelAction a;
    a.kind = K::Lock;
    a.leaveInner = leaveInner;
    return a;
}

LabelAction continueIf(int flag) {
    LabelAction a;
    a.kind = K::ContinueIf;
    a.flag = flag;
    return a;
}

LabelAction settle(std::vector<int> items, std::optional<SettleExtra> extra) {
    LabelAction a;
    a.kind = K::Settle;
    a.items = std::move(items);
    a.extra = std::move(extra);
    return a;
}

LabelAction closeAfter(int flag, int delayMs) {
    LabelAction a;
    a.kind = K::CloseAfter;
    a.flag = flag;
    a.delayMs = delayMs;
    return a;
}

LabelAction look(int flag) {
    LabelAction a;
    a.kind = K::Look;
    a.flag = flag;
    return a;
}

// `reads` and `sets` stay empty here; the caller fills them in if the flag chain is to include
// this step.
LabelAction custom(std::function<void(ZoomHost&, const ClipPtr&, const std::string&)> fn) {
    LabelAction a;
    a.kind = K::Custom;
    a.custom = std::move(fn);
    return a;
}

// Works on its own copy of the action and replaces any clues it had, so two nested calls keep only
// the outer list.
LabelAction withClues(std::vector<FlagChild> clues, LabelAction action) {
    action.clues = std::move(clues);
    return action;
}

// ---- the shapes

std::vector<LabelAction> reveal(int flag, std::vector<int> items) {
    // reveal(8, {5}): "a1" jumps to "a3" if flag 8 is 1, "a2" sets it, "a3" hands out item 5.
    return {skip(flag, "a3"), mark(flag), settle(std::move(items))};
}

std::vector<LabelAction> revealLocked(int flag, std::vector<int> items) {
    return {skip(flag, "a3"), lock(), settle(std::move(items))};
}

std::vector<LabelAction> revealShownAgain(int flag) {
    // The mark on "a2" comes before the continue-if on "a3", so the flag is already 1 on the first
    // play as well.
    return {skip(flag, "a3"), mark(flag), continueIf(flag), lock(), settle()};
}

std::vector<LabelAction> replayed(int flag) { return {replay(flag, "a2"), mark(flag), settle()}; }

std::vector<LabelAction> puzzleOnOpen(int goal, std::vector<int> items) {
    return {skip(goal, "a3", Otherwise::SetUpPuzzle), lock(), settle(std::move(items))};
}

std::vector<LabelAction> tapThenPuzzle(int goal, LabelAction solve, std::vector<int> items, bool unlock) {
    // The goal is tested on both labels, so a solved puzzle is neither armed on "a1" nor set up
    // again on "a2".
    return {skip(goal, "a4", Otherwise::ArmClick),
            skip(goal, "a4", unlock ? Otherwise::UnlockSetUpPuzzle : Otherwise::SetUpPuzzle), std::move(solve),
            settle(std::move(items))};
}

std::vector<LabelAction> dialFace(int goal, std::vector<int> items) {
    return tapThenPuzzle(goal, mark(goal, kLeaveInner), std::move(items));
}

std::vector<LabelAction> lidThenPuzzle(int tap, int goal, std::vector<int> items) {
    // Reopened after the solve, this takes two jumps: `tap` leads from "a1" to "a2", and there
    // `goal` leads on to "a4".
    return {skip(tap, "a2", Otherwise::ArmClick), skip(goal, "a4", Otherwise::UnlockSetUpPuzzle), lock(),
            settle(std::move(items))};
}

std::vector<LabelAction> openUseThenPuzzle(int tap, int used, int goal, LabelAction solve, std::vector<int> items) {
    // Each stage has its own flag, so reopening resumes where the player left off: with `tap` and
    // `used` set but not `goal`, it goes "a1", "a2", "a4" and sets the puzzle up there.
    return {skip(tap, "a2", Otherwise::ArmClick), skip(used, "a4"), mark(used),
            skip(goal, "a6", Otherwise::UnlockSetUpPuzzle), std::move(solve), settle(std::move(items))};
}

std::vector<LabelAction> keyTurnsThenCloses(const Door& door, LabelAction turning, int delayMs) {
    // With the key already turned, the jump lands on the closing step itself, so the close-up
    // still shuts.
    return {skip(door.goal, "a3"), std::move(turning), closeAfter(door.close, delayMs)};
}

}  // namespace lh::zs
