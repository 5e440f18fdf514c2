/*
 * Drives zoom shots from data records, so one set of functions serves them whatever their number.
 * Attaching a shot ties its two views to the labels "a1" and "a2" of the zoom clip. The closed
 * view picks a look from the progress flags, while the open view hangs the record's label actions
 * on the inner puzzle clip, whose timeline then triggers them as it reaches its labels. Progress
 * lives in the host's flags, not here. Handlers hold raw pointers to the records, which must
 * therefore stay in place as long as the clips can fire.
 */
#include "zoom_shot_handler.h"

#include "attach.h"
#include "exit_door.h"
#include "puzzles.h"

namespace lh::zs {

namespace {

// The name the tap handler of a puzzle clip's clickmc is attached under, and taken off by.
constexpr const char* kClickmcTap = "zoom_shot.clickmc";

std::string itemChild(int k) { return "obj" + std::to_string(k) + "_0"; }

// Hides but does not show again: a picture hidden here stays so until other code turns it on.
void hideTakenPictures(ZoomHost& host, const ClipPtr& holder, const std::vector<int>& items) {
    if (!holder) return;
    for (int k : items)
        if (host.taken(k))
            if (auto pic = holder->child(itemChild(k))) pic->setVisible(false);
}

// Sets visibility both ways, unlike the hiding of taken pictures. If a child is listed under two
// flags, the later entry decides.
void showByFlags(ZoomHost& host, const ClipPtr& holder, const std::vector<FlagChild>& children) {
    if (!holder) return;
    for (const auto& c : children)
        if (auto clip = holder->child(c.child)) clip->setVisible(host.flag(c.flag) == 1);
}

// Works once per arming, since it takes its own handler off before anything else. The flag is set
// even if the puzzle has no "a2" to go to.
void clickmcTap(ZoomHost& host, const ZoomShot* shot, const ClipRef& puzzleRef) {
    auto puzzle = puzzleRef.lock();
    if (!puzzle) return;
    if (auto click = puzzle->child("clickmc")) {
        click->off(PointerEvent::Tap, kClickmcTap);
        click->setButtonMode(false);
    }
    if (shot && shot->click.tapFlag) host.setFlag(shot->click.tapFlag);
    if (shot && shot->click.enterInner) host.setDownArrowClip(puzzle);
    if (puzzle->frameOf("a2")) puzzle->gotoAndStop("a2");
}

void otherwisePart(ZoomHost& host, const LabelAction& a, const ClipPtr& clip, const ZoomShot* shot) {
    switch (a.otherwise) {
    case Otherwise::Nothing:
        break;
    case Otherwise::ArmClick:
        if (auto click = clip->child("clickmc")) {
            ClipRef ref = clip;
            click->setButtonMode(true);
            click->on(PointerEvent::Tap, kClickmcTap, host.guard([&host, shot, ref] { clickmcTap(host, shot, ref); }));
        }
        break;
    // Input is unlocked before the puzzle is set up, so a lock taken during setup would hold.
    case Otherwise::UnlockSetUpPuzzle:
        host.unlockInput();
        [[fallthrough]];
    case Otherwise::SetUpPuzzle:
        if (shot && shot->puzzle) shot->puzzle->setUp(host, clip);
        break;
    case Otherwise::ShowGroup:
        showByFlags(host, clip, a.group);
        break;
    }
}

// Clues are revealed before the kind is looked at, so they appear even when a jump then leaves
// this label.
void runLabelAction(ZoomHost& host, const LabelAction& a, const ClipRef& ref, const std::string& label,
                    const ZoomShot* shot) {
    auto clip = ref.lock();
    if (!clip || !clip->alive()) return;
    for (const auto& clue : a.clues)
        if (host.flag(clue.flag) == 1)
            if (auto c = clip->child(clue.child)) c->setVisible(true);

    using K = LabelAction::Kind;
    switch (a.kind) {
    case K::None:
        showOwnLabel(clip, label);
        break;
    case K::Skip:
        // The first jump that fits wins: with flags 5 and 7 both at 1 and jumps 5 to "a4", 7 to
        // "a6", the clip stops at "a4". The return also keeps the otherwise part from arming or
        // setting up a puzzle already passed.
        for (const auto& jump : a.jumps) {
            if (host.flag(jump.flag) == 1 && clip->frameOf(jump.label)) {
                clip->gotoAndStop(jump.label);
                return;
            }
        }
        showOwnLabel(clip, label);
        otherwisePart(host, a, clip, shot);
        break;
    case K::Replay:
        if (!a.jumps.empty() && host.flag(a.jumps[0].flag) == 1 && clip->frameOf(a.jumps[0].label))
            clip->gotoAndPlay(a.jumps[0].label);
        else
            showOwnLabel(clip, label);
        break;
    case K::Mark:
        // The animation goes on to the next label.
        host.setFlag(a.flag);
        host.lockInput();
        if (a.leaveInner) host.setDownArrowClip(nullptr);
        break;
    case K::Lock:
        host.lockInput();
        if (a.leaveInner) host.setDownArrowClip(nullptr);
        break;
    case K::ContinueIf:
        if (host.flag(a.flag) == 1) clip->play();
        break;
    case K::Settle:
        showOwnLabel(clip, label);
        // An empty whenAll counts as met. With whenAll {4, 5} and only flag 4 set, the icon comes
        // back and the item is kept; with both set, it is shown and then used up.
        if (a.extra && a.extra->item) {
            bool all = true;
            for (int f : a.extra->whenAll) all = all && host.flag(f) == 1;
            host.showIcon(a.extra->item);
            if (all) host.useUpItem(a.extra->item);
        }
        host.unlockInput();
        if (!a.items.empty()) host.wireItemPictures(clip, a.items);
        break;
    case K::CloseAfter:
        showOwnLabel(clip, label);
        if (host.flag(a.flag) == 0) {
            int b = a.flag;
            // The flag is tested again when the delay ends, so if this label is reached twice
            // before then, the second timer finds it at 1 and does nothing.
            host.later(a.delayMs, [&host, b] {
                // Shut meanwhile by another path: the zoom shot is gone and the closed view
                // has taken over (a door swinging with input locked must stay so).
                if (host.flag(b) == 1) return;
                host.setFlag(b);
                host.unlockInput();
                host.closeZoomShot();
            });
        }
        break;
    case K::Look:
        showOwnLabel(clip, label);
        host.setFlag(a.flag);
        break;
    case K::Custom:
        if (a.custom) a.custom(host, clip, label);
        break;
    }
}

}  // namespace

void attachLabelActions(ZoomHost& host, const std::vector<LabelAction>& actions, const ClipPtr& clip,
                        const ZoomShot* shot) {
    if (!clip) return;
    ClipRef ref = clip;
    std::vector<std::pair<std::string, Action>> list;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        std::string label = "a" + std::to_string(i + 1);
        // Points into the caller's vector, so adding or removing actions after attaching would
        // leave the handlers dangling.
        const LabelAction* a = &actions[i];
        list.emplace_back(label, host.guard([&host, a, ref, label, shot] { runLabelAction(host, *a, ref, label, shot); }));
    }
    attachActions(clip, std::move(list));
}

void closedViewAction(ZoomHost& host, const ZoomShot& shot, const ClipPtr& zoom) {
    if (!zoom) return;
    showOwnLabel(zoom, "a1");
    const ClosedView& cv = shot.closed;
    if (!cv.hasClip) {
        hideTakenPictures(host, zoom, cv.items);
        return;
    }
    auto sub = zoom->child("m" + std::to_string(shot.n) + "_2");
    if (!sub) return;
    if (cv.door) {
        doorClosedView(host, *cv.door, sub);
        return;
    }
    // The later look is tested first, because both flags may be 1 by then. A look whose label is
    // absent falls through to the next one down.
    if (cv.thirdLook && host.flag(cv.thirdLook) == 1 && sub->frameOf("a3")) sub->gotoAndStop("a3");
    else if (cv.secondLook && host.flag(cv.secondLook) == 1 && sub->frameOf("a2")) sub->gotoAndStop("a2");
    else showOwnLabel(sub, "a1");

    // Asks the clip which label it ended on, rather than repeating the flag tests, so a fallback
    // to "a1" still gets its group.
    if (sub->currentLabel() == "a1") {
        for (const auto& g : cv.group)
            if (auto c = sub->child(g.child)) c->setVisible(false);
        showByFlags(host, sub, cv.group);
    } else {
        hideTakenPictures(host, sub, cv.items);
    }
}

// For shot 4 the label actions go on child "m4_1"; the closed view uses "m4_2".
void openViewAction(ZoomHost& host, const ZoomShot& shot, const ClipPtr& zoom) {
    if (!zoom) return;
    showOwnLabel(zoom, "a2");
    attachLabelActions(host, shot.labels, zoom->child("m" + std::to_string(shot.n) + "_1"), &shot);
}

void attachZoomShot(ZoomHost& host, const ZoomShot& shot, const ClipPtr& zoom) {
    if (!zoom) return;
    ClipRef ref = zoom;
    const ZoomShot* s = &shot;
    attachActions(zoom, {{"a1", host.guard([&host, s, ref] { closedViewAction(host, *s, ref.lock()); })},
                         {"a2", host.guard([&host, s, ref] { openViewAction(host, *s, ref.lock()); })}});
}

}  // namespace lh::zs
