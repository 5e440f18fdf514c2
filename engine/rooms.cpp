/*
 * Moves the player between room views and in and out of zoom shots by setting clips to their
 * frames and recording the result in the saved progress. Entering a room either arms its zoom
 * shots or, when the progress names an open one, puts that one back up; items, remarks, puzzles
 * and controls follow. Opening a shot raises it above its siblings, and closing returns it to the
 * child index recorded when it was armed.
 */
#include "rooms.h"

#include "drag_drop.h"
#include "handler_keys.h"
#include "inspect.h"
#include "inventory.h"
#include "level_context.h"
#include "level_controls.h"
#include "level_parts.h"
#include "remarks.h"
#include "saved_progress.h"
#include "zoomshots/attach.h"
#include "zoomshots/zoom_shot_handler.h"

namespace lh {

namespace {
std::string zoomName(int n) { return "m" + std::to_string(n); }
}  // namespace

Rooms::Rooms(LevelParts& parts) : parts_(parts) {
    const LevelContext& level = parts.level;
    arrows_ = {nullptr, level.child("RightBtn"), level.child("LeftBtn"), level.child("UpBtn"), level.child("DownBtn")};
}

void Rooms::show(int room) {
    parts_.drag.endSlide();
    const ClipPtr& levelRoot = parts_.level.levelClip();
    const std::string label = "a" + std::to_string(room);
    zs::showOwnLabel(levelRoot, label);
    // Read back after the label is shown, so the saved number is the frame the clip really stands
    // on.
    parts_.progress.setRoomFrame(levelRoot->currentFrame());
    showArrows();
    auto clip = parts_.level.roomClip(room);
    const RoomView& view = parts_.level.data().rooms[room - 1];
    // The progress keeps only the shot's number, so its clip is looked up again by name in the
    // room now shown. The other branch would arm nothing here, as wireZoomShots returns at once
    // while a shot is open.
    if (const int open = parts_.progress.fields().openShot; open > 0) {
        openShotClip_ = clip ? clip->child(zoomName(open)) : nullptr;
        resetZoomShots();
    } else {
        wireZoomShots(clip, view.first, view.last);
    }
    if (clip && !view.looseItems.empty()) parts_.inventory.wirePictures(clip, view.looseItems);
    parts_.remarks.wire(clip);
    setUpZoomShots(room);
    parts_.controls.wire();
}

void Rooms::setUpZoomShots(int room) {
    auto clip = parts_.level.roomClip(room);
    if (!clip) return;
    const RoomView& view = parts_.level.data().rooms[room - 1];
    for (int n = view.first; n <= view.last; ++n)
        if (const auto* s = parts_.level.shot(n)) zs::attachZoomShot(parts_.engine, *s, clip->child(zoomName(n)));
}

void Rooms::wireZoomShots(const ClipPtr& room, int first, int last) {
    if (!room || parts_.progress.fields().openShot != 0) return;
    for (int n = first; n <= last; ++n) {
        auto zoom = room->child(zoomName(n));
        if (!zoom) continue;
        zoom->stop();
        // Grows on demand so that the shot's number is a valid index: for shot 7 an empty list
        // becomes 8 entries long.
        if (n >= static_cast<int>(zoomShotDepths_.size())) zoomShotDepths_.resize(static_cast<std::size_t>(n) + 1);
        zoomShotDepths_[n] = room->indexOf(*zoom);
        refreshZoomShot(n);
        const std::vector<int>& done = parts_.progress.fields().zoomShotDone;
        // Read after refreshZoomShot, which may just have marked the shot done. A finished shot
        // loses its handler and no longer opens.
        if (n < static_cast<int>(done.size()) && done[n] == 0) {
            ClipRef ref = zoom;
            parts_.level.wire(zoom, handler_keys::kOpenZoomShot, [this, ref, n] {
                if (auto z = ref.lock(); z && z->alive()) openZoomShot(z, n);
            });
        } else {
            parts_.level.unwire(zoom, handler_keys::kOpenZoomShot);
        }
    }
}

// Completion values of {1, 1} mark the shot done and {1, 0} do not. An empty list marks nothing,
// so a shot without completion conditions is not finished by this check.
void Rooms::refreshZoomShot(int n) {
    auto values = parts_.progress.completionValues(n);
    std::size_t ones = 0;
    for (int v : values) ones += v == 1;
    if (!values.empty() && ones == values.size()) parts_.progress.markZoomShotDone(n);
}

void Rooms::openZoomShot(const ClipPtr& zoom, int n) {
    openShotClip_ = zoom;
    parts_.level.unwire(zoom, handler_keys::kOpenZoomShot);
    zoom->gotoAndStop(2);
    // The depth comes from the table filled at wiring, before the raise below changes the shot's
    // place.
    parts_.progress.setOpenShot(n, zoomShotDepths_[n]);
    if (auto room = zoom->parentPtr()) room->raiseToTop(zoom);
    showArrows();
}

// Puts a shot already recorded as open back on its open frame. The stored depth is left alone,
// because closing still needs it.
void Rooms::resetZoomShots() {
    if (!openShotClip_) return;
    parts_.level.unwire(openShotClip_, handler_keys::kOpenZoomShot);
    openShotClip_->gotoAndStop(2);
    if (auto room = openShotClip_->parentPtr()) room->raiseToTop(openShotClip_);
    showArrows();
}

void Rooms::showArrows() {
    const LevelContext& level = parts_.level;
    const SavedFields& saved = parts_.progress.fields();
    arrows_ = {nullptr, level.child("RightBtn"), level.child("LeftBtn"), level.child("UpBtn"), level.child("DownBtn")};
    const bool open = saved.openShot >= 1;
    const int frame = saved.roomFrame;
    const bool row = frame >= 0 && frame < static_cast<int>(saved.arrowShown.size()) && saved.arrowShown[frame].size() >= 4;
    for (int i = 1; i <= 3; ++i)
        if (auto b = arrows_[i]) b->setVisible(!open && row && saved.arrowShown[frame][i] == 1);
    if (auto down = arrows_[4]) down->setVisible(open);
    if (auto close = level.child("CloseBtn")) {
        // An item's close-up stays up over a room turn or a zoom shot: so does its close button.
        auto win = level.child("IN_WIN_PAN");
        close->setVisible(win && win->alive() && win->frameOf("empty") && win->currentLabel() != "empty");
        level.wire(close, handler_keys::kCloseInspect, [this] { parts_.inspect.close(); });
    }
}

void Rooms::wireArrows() {
    for (int i = 1; i <= 4; ++i) {
        auto b = arrows_[i];
        if (!b) continue;
        parts_.level.wire(b, handler_keys::kTurnRoom, [this, i] { pressArrow(i); });
    }
}

void Rooms::pressArrow(int num) {
    if (num == 1 || num == 2) {
        parts_.progress.leaveOpenShot();
        const int frame = parts_.progress.fields().roomFrame;
        if (frame < 0 || frame >= static_cast<int>(arrowTargets_.size())) return;
        const auto& row = arrowTargets_[frame];
        // On frame 3, arrow 2 leads to "a1"; on frame 2 its entry is empty and the view stays.
        if (num < static_cast<int>(row.size()) && !row[num].empty()) parts_.level.levelClip()->gotoAndStop(row[num]);
    } else if (num == 4) {
        closeZoomShot();
    }
}

void Rooms::closeZoomShot() {
    if (innerView_) {
        auto inner = innerView_;
        // Emptied before the clip moves, so anything run by the jump already finds no inner view.
        // The zoom shot itself stays open until the next close.
        innerView_ = nullptr;
        if (inner->alive() && inner->frameOf("a1")) inner->gotoAndStop("a1");
        return;
    }
    if (!openShotClip_) return;
    auto zoom = openShotClip_;
    if (zoom->alive()) {
        if (auto room = zoom->parentPtr()) room->setChildIndex(zoom, parts_.progress.fields().openShotDepth);
        zoom->gotoAndStop(1);
    }
    // Cleared only after the stored depth has been used above, and before the actions are
    // attached, since wireZoomShots arms nothing while a shot counts as open.
    parts_.progress.setOpenShot(0, 0);
    openShotClip_ = nullptr;
    showArrows();
    parts_.engine.attachLevelActions();
}

}  // namespace lh
