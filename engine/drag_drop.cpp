/*
 * Carries a pressed inventory item under the finger and settles where it lands. A press hides the
 * icon and hooks three stage handlers; moves and frames place the flying item, and the release
 * runs the drop test for the item's rule kind. A place that takes the item sets its flag and plays
 * its clip, while a refused drop starts a slide that ends by parking the flying item and showing
 * the icon again. A drag and a slide share the one flying item, so a running slide has to be
 * landed before the next drag begins.
 */
#include "drag_drop.h"

#include <algorithm>

#include "flying_item.h"
#include "handler_keys.h"
#include "inspect.h"
#include "inventory.h"
#include "level_context.h"
#include "level_parts.h"
#include "rooms.h"
#include "saved_progress.h"
#include "zoomshots/sound_names.h"
#include "zoomshots/puzzles.h"

namespace lh {

namespace {

// A null clip or a label the clip lacks gives false, so a missing frame never matches the current
// one.
bool showsFrameOf(const ClipPtr& clip, const std::string& label) {
    auto frame = clip ? clip->frameOf(label) : std::nullopt;
    return frame && clip->currentFrame() == *frame;
}

void park(const ClipPtr& called) {
    if (!called) return;
    called->gotoAndStop(1);
    called->setPosition(kParkedAfterDrag.x, kParkedAfterDrag.y);
}

// The pointer in the level clip's coordinates, where the flying item is placed.
Point pointerIn(const ClipPtr& level, const Stage& stage) {
    return level->stageTransform().inverse().apply(stage.pointer());
}

// How long a refused item takes to slide back to its slot.
constexpr std::int64_t kSlideBackMs = 220;

// How far off its place a drop in a close-up still counts: the item need only come within
// this many stage pixels of the place's outline (about a fingertip on a phone).
constexpr double kNearPlace = 80;

// A zoom shot's instance name in a room view: "m" and its number.
bool isZoomShotName(const std::string& name) {
    // The length test matters because all_of is true for an empty range: a bare "m" would pass.
    // "m12" passes; "md3" and "m4_1" do not.
    return name.size() > 1 && name[0] == 'm' &&
           std::all_of(name.begin() + 1, name.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Both rectangles are in stage pixels. A place at x 300 to 400 is widened to 220 to 480, so an
// item whose left edge is at 470 still counts and one at 490 does not. An empty place is refused
// first, since widening would turn it into a 160 pixel square.
bool nearPlace(const Clip& item, const Clip& place) {
    Rect r = place.stageBounds();
    if (r.empty()) return false;
    r = {r.x - kNearPlace, r.y - kNearPlace, r.w + 2 * kNearPlace, r.h + 2 * kNearPlace};
    return item.stageBounds().intersects(r);
}

}  // namespace

void DragDrop::start(const ClipPtr& md, int k) {
    endSlide();
    dragClip_ = md;
    dragItem_ = k;
    if (parts_.inspect.pressIcon(k)) return;
    const LevelData& data = parts_.level.data();
    ShellForLevels& shell = parts_.level.shell();
    const ClipPtr& flying = parts_.inventory.flyingItem();
    // useRules is indexed by item number, so slot 0 stands for no item and the last valid item is
    // size - 1.
    if (k < 1 || k >= static_cast<int>(data.useRules.size())) return;
    if (data.useRules[k].kind == UseRule::Kind::None || shell.homeDialogUp() || !flying) return;
    dragging_ = true;
    // Frame k pictures item k; an item numbered past the clip's last frame shows that last frame.
    flying->gotoAndStop(std::min(k, flying->totalFrames()));
    Point p = pointerIn(parts_.level.levelClip(), shell.stage());
    flying->setPosition(p.x, p.y);
    md->setVisible(false);
    // The item is where the finger is at every move, drawn at the display's rate, not the
    // game's: each frame looks again (the level may have moved under a still finger).
    shell.stage().onMove(handler_keys::kFollowPointer, parts_.level.guard([this] { follow(); }));
    shell.stage().onFrame(handler_keys::kFollowDrag, parts_.level.guard([this] { follow(); }));
    shell.stage().onRelease(handler_keys::kEndDrag, parts_.level.guard([this] { end(); }));
}

// The names must match those start() attached under. Left attached, the frame handler would go on
// calling follow() after the drag.
void DragDrop::stopListening() {
    parts_.level.shell().stage().offMove(handler_keys::kFollowPointer);
    parts_.level.shell().stage().offFrame(handler_keys::kFollowDrag);
    parts_.level.shell().stage().offRelease(handler_keys::kEndDrag);
}

void DragDrop::follow() {
    const ClipPtr& flyingItem = parts_.inventory.flyingItem();
    const ClipPtr& levelRoot = parts_.level.levelClip();
    ShellForLevels& shell = parts_.level.shell();
    if (!dragging_ || !flyingItem) return;
    const Point p = pointerIn(levelRoot, shell.stage());
    const double x = p.x, y = p.y;
    flyingItem->setPosition(x, y);
    // The limits are tested in level clip coordinates, and a point exactly on an edge counts as
    // outside.
    if (x >= Stage::kWidth || x <= 0 || y >= Stage::kHeight || y <= 0) {
        // Out of the play area: the drag is off, the icon back in its slot.
        dragging_ = false;
        park(flyingItem);
        if (dragClip_) dragClip_->setVisible(true);
    }
}

void DragDrop::end() {
    const ClipPtr& flyingItem = parts_.inventory.flyingItem();
    const ClipPtr& levelRoot = parts_.level.levelClip();
    ShellForLevels& shell = parts_.level.shell();
    const LevelData& data = parts_.level.data();
    // The drop is judged where the finger lifts (a release may come with no move before it).
    if (dragging_ && flyingItem) {
        Point p = pointerIn(levelRoot, shell.stage());
        flyingItem->setPosition(p.x, p.y);
    }
    // Liveness is read before dragging_ is cleared, and the flag is cleared before the drop tests
    // so that follow() cannot move the item once its fate is being decided.
    const bool live = dragging_ && flyingItem;
    dragging_ = false;
    const int k = dragClip_ ? dragItem_ : 0;
    if (!live) {
        // The drag ended off the play area: the icon is back already.
        if (k >= 1) parts_.inventory.showIcon(k);
    } else if (k >= 1 && k < static_cast<int>(data.useRules.size())) {
        switch (data.useRules[k].kind) {
        case UseRule::Kind::AtZoomShot:
        case UseRule::Kind::Group: dropOnZoomShot(k); break;
        case UseRule::Kind::InspectWindow: dropOnInspectWindow(k); break;
        case UseRule::Kind::None: break;
        }
    }
    // A refused drop has set slidingItem_ by now, and parking would snatch the item off stage in
    // mid-slide; endSlide() parks it instead.
    if (!slidingItem_) park(flyingItem);
    stopListening();
}

void DragDrop::dropOnZoomShot(int k) {
    const LevelData& data = parts_.level.data();
    ShellForLevels& shell = parts_.level.shell();
    const SavedFields& saved = parts_.progress.fields();
    const ClipPtr& inspectClip = parts_.inspect.clip();
    const UseRule& rule = data.useRules[k];
    // A close-up that is already open gets the first chance, with the distance test on. A failed
    // try changes nothing, so the next target can be tested.
    for (const UseTarget& t : rule.targets)
        if (takeAtZoomShot(k, t, false)) return;
    // Dropped in the room view on a place that takes it: its close-up opens and takes it
    // there, or, not ready for it yet, shows the player where it will go.
    if (saved.openShot == 0 && inspectClip && inspectClip->currentLabel() == "empty") {
        const Point at = shell.stage().pointer();
        // roomFrame runs one ahead of the room number: frame 3 is room 2.
        auto room = parts_.level.roomClip(saved.roomFrame - 1);
        for (const UseTarget& t : rule.targets) {
            auto zoom = room ? room->child("m" + std::to_string(t.at)) : nullptr;
            if (!zoom || !zoom->visible() || !zoom->stageBounds().contains(at)) continue;
            // Places already finished, or whose flag is set, are passed over so the drop does not
            // reopen them. The size test guards the zoomShotDone lookup.
            if (t.at >= static_cast<int>(saved.zoomShotDone.size()) || saved.zoomShotDone[t.at] != 0 || parts_.progress.flag(t.flag) != 0) continue;
            parts_.rooms.openZoomShot(zoom, t.at);
            // The item hangs over the room view, not over the puzzle's hit area, so the distance
            // test is waived.
            if (takeAtZoomShot(k, t, true)) return;
            slideBack(k, false);
            return;
        }
    }
    slideBack(k);
}

bool DragDrop::takeAtZoomShot(int k, const UseTarget& t, bool anywhere) {
    const LevelData& data = parts_.level.data();
    ShellForLevels& shell = parts_.level.shell();
    const SavedFields& saved = parts_.progress.fields();
    const ClipPtr& openShotClip = parts_.rooms.openShotClip();
    const ClipPtr& flyingItem = parts_.inventory.flyingItem();
    const ClipPtr& inspectClip = parts_.inspect.clip();
    const UseRule& rule = data.useRules[k];
    const bool single = rule.targets.size() == 1;
    // Every test from here to the flag check comes before the first change, so a false return
    // leaves progress, sound and clips untouched. The caller relies on that when it goes on to
    // other targets or slides the item back.
    if (saved.openShot != t.at || !openShotClip || openShotClip->currentFrame() != 2) return false;
    auto puzzle = openShotClip->child("m" + std::to_string(t.at) + "_1");
    if (!puzzle || puzzle->currentLabel() != t.label) return false;
    auto hit = puzzle->child("hitMc");
    if (!hit || !flyingItem || !(anywhere || nearPlace(*flyingItem, *hit))) return false;
    if (!inspectClip || inspectClip->currentLabel() != "empty") return false;
    if (parts_.progress.flag(t.flag) != 0) return false;

    // The flag is set before the group is counted below, so the piece just dropped is included in
    // the count.
    parts_.engine.setFlag(t.flag);
    shell.playSound(sounds::kDrop);
    if (rule.kind == UseRule::Kind::AtZoomShot) {
        parts_.engine.lockInput();
        // Playing from the next frame moves the puzzle off the frame it waits on; the minimum
        // keeps a clip already on its last frame within range.
        puzzle->gotoAndPlay(std::min(puzzle->currentFrame() + 1, puzzle->totalFrames()));
        if (single) {
            // start() hid the icon, so it is shown again before useUp() takes over. An item with
            // several targets is not used up here, as other places may still need it.
            parts_.inventory.showIcon(k);
            parts_.inventory.useUp(k);
        }
    } else {
        if (auto placed = puzzle->child("s_" + std::to_string(k))) placed->setVisible(true);
        if (single) {
            parts_.inventory.showIcon(k);
            parts_.inventory.useUp(k);
        }
        // With a group of flags 4, 5 and 6, dropping the piece for 6 while 5 is unset only shows
        // that piece. Once all three equal 1, the done flag is set and the puzzle plays on.
        bool all = true;
        for (int g : rule.group) all = all && parts_.progress.flag(g) == 1;
        if (all) {
            shell.playSound(sounds::kSolved);
            parts_.engine.setFlag(t.done);
            parts_.engine.lockInput();
            puzzle->gotoAndPlay(std::min(puzzle->currentFrame() + 1, puzzle->totalFrames()));
        }
    }
    return true;
}

void DragDrop::dropOnInspectWindow(int k) {
    const LevelData& data = parts_.level.data();
    ShellForLevels& shell = parts_.level.shell();
    const ClipPtr& flyingItem = parts_.inventory.flyingItem();
    const ClipPtr& inspectClip = parts_.inspect.clip();
    const UseRule& rule = data.useRules[k];
    for (const UseTarget& t : rule.targets) {
        auto win = inspectClip;
        // For a target at 3 the window must stand on the frame labelled "a3", and its close-up is
        // the child "in_3". Unlike a zoom shot, a closed window is not opened by the drop.
        if (!win || win->currentLabel() == "empty" || !showsFrameOf(win, "a" + std::to_string(t.at))) continue;
        auto closeUp = win->child("in_" + std::to_string(t.at));
        if (!closeUp || closeUp->currentLabel() != t.label) continue;
        auto hit = closeUp->child("hitMc");
        if (!hit || !flyingItem || !nearPlace(*flyingItem, *hit)) continue;
        if (parts_.progress.flag(t.flag) != 0) continue;

        parts_.engine.setFlag(t.flag);
        shell.playSound(sounds::kDrop);
        parts_.engine.lockInput();
        closeUp->gotoAndPlay(std::min(closeUp->currentFrame() + 1, closeUp->totalFrames()));
        if (rule.targets.size() == 1) {
            parts_.inventory.showIcon(k);
            parts_.inventory.useUp(k);
        }
        return;
    }
    slideBack(k);
}

// The order follows what lies on top: the inspect window if the pointer is on it, then an open
// close-up wherever the pointer is, then a visible zoom shot of the room. Null means nothing
// shakes.
ClipPtr DragDrop::refusingPlace() const {
    ShellForLevels& shell = parts_.level.shell();
    const SavedFields& saved = parts_.progress.fields();
    const ClipPtr& openShotClip = parts_.rooms.openShotClip();
    const ClipPtr& inspectClip = parts_.inspect.clip();
    const Point at = shell.stage().pointer();
    if (inspectClip && inspectClip->currentLabel() != "empty" && inspectClip->stageBounds().contains(at))
        return inspectClip;
    if (saved.openShot > 0 && openShotClip && openShotClip->alive())
        return openShotClip->child("m" + std::to_string(saved.openShot) + "_1");
    if (auto room = parts_.level.roomClip(saved.roomFrame - 1))
        for (const ClipPtr& c : room->children())
            if (c->visible() && isZoomShotName(c->name()) && c->stageBounds().contains(at)) return c;
    return nullptr;
}

void DragDrop::slideBack(int k, bool refused) {
    ShellForLevels& shell = parts_.level.shell();
    const ClipPtr& flyingItem = parts_.inventory.flyingItem();
    const ClipPtr& levelRoot = parts_.level.levelClip();
    shell.playSound(sounds::kWrong);
    if (refused)
        if (auto place = refusingPlace()) zs::shake(parts_.engine, place, 6);
    // Without a clip to move there is no slide to wait for, so the icon comes back at once and
    // slidingItem_ stays 0.
    if (!flyingItem || !dragClip_ || !levelRoot) {
        parts_.inventory.showIcon(k);
        return;
    }
    flyingItem->setGlow(zs::wrongFlash());
    // The icon's slot, in the level clip's coordinates where the flying item is.
    const Point slot = levelRoot->stageTransform().inverse().apply(dragClip_->stageTransform().apply({0, 0}));
    // Set before the tweens start, this tells end() to leave the flying item alone.
    slidingItem_ = k;
    auto& tweens = shell.stage().tweens();
    tweens.to(flyingItem, TweenProperty::X, slot.x, kSlideBackMs);
    // Both axes take the same time, so only this one carries the callback that lands the item.
    tweens.to(flyingItem, TweenProperty::Y, slot.y, kSlideBackMs, Ease::QuadOut, parts_.level.guard([this] { endSlide(); }));
}

void DragDrop::endSlide() {
    const ClipPtr& flyingItem = parts_.inventory.flyingItem();
    ShellForLevels& shell = parts_.level.shell();
    if (!slidingItem_) return;
    const int k = slidingItem_;
    // Cleared first, so a further call finds nothing sliding and returns. With no slide running
    // the whole method does nothing, which lets callers use it freely.
    slidingItem_ = 0;
    if (flyingItem) {
        shell.stage().tweens().cancel(flyingItem, TweenProperty::X);
        shell.stage().tweens().cancel(flyingItem, TweenProperty::Y);
        flyingItem->clearGlow();
    }
    park(flyingItem);
    parts_.inventory.showIcon(k);
}

}  // namespace lh
