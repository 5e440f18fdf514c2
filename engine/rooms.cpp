// Room views and zoom shots: entering a room, arming and opening zoom shots, the arrows,
// closing (closeZoomShot) and the completion check.
#include "level_engine.h"

#include "handler_keys.h"
#include "zoomshots/attach.h"
#include "zoomshots/zoom_shot_handler.h"

namespace lh {

namespace {
std::string zoomName(int n) { return "m" + std::to_string(n); }
}  // namespace

void LevelEngine::showRoomView(int room) {
    endSlide();
    const std::string label = "a" + std::to_string(room);
    zs::showOwnLabel(levelRoot, label);
    roomFrame = levelRoot->currentFrame();
    showArrows();
    auto clip = roomClip(room);
    const RoomView& view = data_.rooms[room - 1];
    if (openShot > 0) {
        openShotClip = clip ? clip->child(zoomName(openShot)) : nullptr;
        resetZoomShots();
    } else {
        wireZoomShots(clip, view.first, view.last);
    }
    if (clip && !view.looseItems.empty()) wireItemPictures(clip, view.looseItems);
    wireRemarks(clip);
    setUpZoomShots(room);
    wireHomeAndHint();
}

void LevelEngine::setUpZoomShots(int room) {
    auto clip = roomClip(room);
    if (!clip) return;
    const RoomView& view = data_.rooms[room - 1];
    for (int n = view.first; n <= view.last; ++n)
        if (const auto* s = shot(n)) zs::attachZoomShot(*this, *s, clip->child(zoomName(n)));
}

void LevelEngine::wireZoomShots(const ClipPtr& room, int first, int last) {
    if (!room || openShot != 0) return;
    for (int n = first; n <= last; ++n) {
        auto zoom = room->child(zoomName(n));
        if (!zoom) continue;
        zoom->stop();
        if (n >= static_cast<int>(zoomShotDepths.size())) zoomShotDepths.resize(static_cast<std::size_t>(n) + 1);
        zoomShotDepths[n] = room->indexOf(*zoom);
        refreshZoomShot(n);
        if (n < static_cast<int>(zoomShotDone.size()) && zoomShotDone[n] == 0) {
            ClipRef ref = zoom;
            wire(zoom, handler_keys::kOpenZoomShot, [this, ref, n] {
                if (auto z = ref.lock(); z && z->alive()) openZoomShot(z, n);
            });
        } else {
            unwire(zoom, handler_keys::kOpenZoomShot);
        }
    }
}

std::vector<int> LevelEngine::completionValues(int n) const {
    std::vector<int> values;
    for (const FlagRef& ref : completionOf(data_, n))
        values.push_back(ref.kind == FlagRef::Kind::Flag ? flag(ref.n) : (taken(ref.n) ? 1 : 0));
    return values;
}

void LevelEngine::refreshZoomShot(int n) {
    auto values = completionValues(n);
    std::size_t ones = 0;
    for (int v : values) ones += v == 1;
    if (!values.empty() && ones == values.size() && n < static_cast<int>(zoomShotDone.size())) zoomShotDone[n] = 1;
}

void LevelEngine::openZoomShot(const ClipPtr& zoom, int n) {
    openShotClip = zoom;
    unwire(zoom, handler_keys::kOpenZoomShot);
    zoom->gotoAndStop(2);
    openShot = n;
    openShotDepth = zoomShotDepths[n];
    if (auto room = zoom->parentPtr()) room->raiseToTop(zoom);
    showArrows();
}

void LevelEngine::resetZoomShots() {
    if (!openShotClip) return;
    unwire(openShotClip, handler_keys::kOpenZoomShot);
    openShotClip->gotoAndStop(2);
    if (auto room = openShotClip->parentPtr()) room->raiseToTop(openShotClip);
    showArrows();
}

void LevelEngine::showArrows() {
    arrows = {nullptr, child("RightBtn"), child("LeftBtn"), child("UpBtn"), child("DownBtn")};
    const bool open = openShot >= 1;
    const bool row = roomFrame >= 0 && roomFrame < static_cast<int>(arrowShown.size()) && arrowShown[roomFrame].size() >= 4;
    for (int i = 1; i <= 3; ++i)
        if (auto b = arrows[i]) b->setVisible(!open && row && arrowShown[roomFrame][i] == 1);
    if (auto down = arrows[4]) down->setVisible(open);
    if (auto close = child("CloseBtn")) {
        // An item's close-up stays up over a room turn or a zoom shot: so does its close button.
        auto win = child("IN_WIN_PAN");
        close->setVisible(win && win->alive() && win->frameOf("empty") && win->currentLabel() != "empty");
        wire(close, handler_keys::kCloseInspect, [this] { closeInspect(); });
    }
}

void LevelEngine::wireArrows() {
    for (int i = 1; i <= 4; ++i) {
        auto b = arrows[i];
        if (!b) continue;
        wire(b, handler_keys::kTurnRoom, [this, i] { onArrowTapped(i); });
    }
}

void LevelEngine::onArrowTapped(int num) {
    if (num == 1 || num == 2) {
        openShot = 0;
        if (roomFrame < 0 || roomFrame >= static_cast<int>(arrowTargets.size())) return;
        const auto& row = arrowTargets[roomFrame];
        if (num < static_cast<int>(row.size()) && !row[num].empty()) levelRoot->gotoAndStop(row[num]);
    } else if (num == 4) {
        closeZoomShot();
    }
}

void LevelEngine::closeZoomShot() {
    if (downArrowClip) {
        auto inner = downArrowClip;
        downArrowClip = nullptr;
        if (inner->alive() && inner->frameOf("a1")) inner->gotoAndStop("a1");
        return;
    }
    if (!openShotClip) return;
    auto zoom = openShotClip;
    if (zoom->alive()) {
        if (auto room = zoom->parentPtr()) room->setChildIndex(zoom, openShotDepth);
        zoom->gotoAndStop(1);
    }
    openShot = 0;
    openShotDepth = 0;
    openShotClip = nullptr;
    showArrows();
    attachLevelActions();
}

}  // namespace lh
