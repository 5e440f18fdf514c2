// Room views and zoom shots: entering a room, arming and opening zoom shots, the arrows,
// closing (DOWN_SET_FUN) and the completion check.
#include "level_engine.h"

#include "zoomshots/attach.h"
#include "zoomshots/zoom_shot_handler.h"

namespace lh {

namespace {
std::string zoomName(int n) { return "m" + std::to_string(n); }
}  // namespace

void LevelEngine::CLIP_ROOM_FUN(int room) {
    const std::string label = "a" + std::to_string(room);
    zs::showOwnLabel(GAME_LEVEL, label);
    GME_FRAME = GAME_LEVEL->currentFrame();
    BTN_VISIBLE_FUN();
    auto clip = roomClip(room);
    const RoomView& view = data_.rooms[room - 1];
    if (GME_TOPCOUNT > 0) {
        GME_CLIP = clip ? clip->child(zoomName(GME_TOPCOUNT)) : nullptr;
        ZOOM_RE_SET_FUN();
    } else {
        ZOOM_CALL_FUN(clip, view.first, view.last);
    }
    if (clip && !view.looseItems.empty()) SINGLE_OBJECT_PROC_FUN(clip, view.looseItems);
    ZOOM_SHOTS_FUN(room);
    HINT_HOME_FUN();
}

void LevelEngine::ZOOM_SHOTS_FUN(int room) {
    auto clip = roomClip(room);
    if (!clip) return;
    const RoomView& view = data_.rooms[room - 1];
    for (int n = view.first; n <= view.last; ++n)
        if (const auto* s = shot(n)) zs::attachZoomShot(*this, *s, clip->child(zoomName(n)));
}

void LevelEngine::ZOOM_CALL_FUN(const ClipPtr& room, int first, int last) {
    if (!room || GME_TOPCOUNT != 0) return;
    for (int n = first; n <= last; ++n) {
        auto zoom = room->child(zoomName(n));
        if (!zoom) continue;
        zoom->stop();
        zoom->num = n;
        zoom->ind = room->indexOf(*zoom);
        ZOOM_CHECK_FUN(n);
        if (n < static_cast<int>(COMPLETE_ARR.size()) && COMPLETE_ARR[n] == 0) {
            ClipRef ref = zoom;
            wire(zoom, "ZOOM_PRESS_FUN", [this, ref] {
                if (auto z = ref.lock(); z && z->alive()) ZOOM_PRESS_FUN(z);
            });
        } else {
            unwire(zoom, "ZOOM_PRESS_FUN");
        }
    }
}

std::vector<int> LevelEngine::completionValues(int n) const {
    std::vector<int> values;
    if (n < 1 || n >= static_cast<int>(data_.completion.size())) return values;
    for (const FlagRef& ref : data_.completion[n])
        values.push_back(ref.kind == FlagRef::Kind::Flag ? flag(ref.n) : (taken(ref.n) ? 1 : 0));
    return values;
}

void LevelEngine::ZOOM_CHECK_FUN(int n) {
    auto values = completionValues(n);
    std::size_t ones = 0;
    for (int v : values) ones += v == 1;
    if (!values.empty() && ones == values.size() && n < static_cast<int>(COMPLETE_ARR.size())) COMPLETE_ARR[n] = 1;
}

void LevelEngine::ZOOM_PRESS_FUN(const ClipPtr& zoom) {
    GME_CLIP = zoom;
    unwire(zoom, "ZOOM_PRESS_FUN");
    zoom->gotoAndStop(2);
    GME_TOPCOUNT = zoom->num;
    GME_ID = zoom->ind;
    if (auto room = zoom->parentPtr()) room->raiseToTop(zoom);
    BTN_VISIBLE_FUN();
}

void LevelEngine::ZOOM_RE_SET_FUN() {
    if (!GME_CLIP) return;
    unwire(GME_CLIP, "ZOOM_PRESS_FUN");
    GME_CLIP->gotoAndStop(2);
    if (auto room = GME_CLIP->parentPtr()) room->raiseToTop(GME_CLIP);
    BTN_VISIBLE_FUN();
}

void LevelEngine::BTN_VISIBLE_FUN() {
    GME_VIS_BTNARR = {nullptr, child("RightBtn"), child("LeftBtn"), child("UpBtn"), child("DownBtn")};
    const bool open = GME_TOPCOUNT >= 1;
    const bool row = GME_FRAME >= 0 && GME_FRAME < static_cast<int>(GME_BTNARR.size()) && GME_BTNARR[GME_FRAME].size() >= 4;
    for (int i = 1; i <= 3; ++i)
        if (auto b = GME_VIS_BTNARR[i]) b->setVisible(!open && row && GME_BTNARR[GME_FRAME][i] == 1);
    if (auto down = GME_VIS_BTNARR[4]) down->setVisible(open);
    if (auto close = child("CloseBtn")) {
        close->setVisible(false);
        wire(close, "CLOSE_BTN_FUN", [this] { CLOSE_BTN_FUN(); });
    }
}

void LevelEngine::BTN_PROCESS_FUN() {
    for (int i = 1; i <= 4; ++i) {
        auto b = GME_VIS_BTNARR[i];
        if (!b) continue;
        b->num = i;
        wire(b, "BTN_PROC_ARR", [this, i] { BTN_PROC_ARR(i); });
    }
}

void LevelEngine::BTN_PROC_ARR(int num) {
    if (num == 1 || num == 2) {
        GME_TOPCOUNT = 0;
        if (GME_FRAME < 0 || GME_FRAME >= static_cast<int>(GME_LBLARR.size())) return;
        const auto& row = GME_LBLARR[GME_FRAME];
        if (num < static_cast<int>(row.size()) && !row[num].empty()) GAME_LEVEL->gotoAndStop(row[num]);
    } else if (num == 4) {
        DOWN_SET_FUN();
    }
}

void LevelEngine::DOWN_SET_FUN() {
    if (DOWN_CLIP) {
        auto inner = DOWN_CLIP;
        DOWN_CLIP = nullptr;
        if (inner->alive() && inner->frameOf("a1")) inner->gotoAndStop("a1");
        return;
    }
    if (!GME_CLIP) return;
    auto zoom = GME_CLIP;
    if (zoom->alive()) {
        if (auto room = zoom->parentPtr()) room->setChildIndex(zoom, GME_ID);
        zoom->gotoAndStop(1);
    }
    GME_TOPCOUNT = 0;
    GME_ID = 0;
    GME_CLIP = nullptr;
    BTN_VISIBLE_FUN();
    CLIP_PROCESS_FUN();
}

}  // namespace lh
