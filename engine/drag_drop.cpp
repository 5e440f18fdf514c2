// Using an item: the press on its icon (inspect or drag), the flying item following the
// finger, and the drop tests of the three rule kinds (puzzle clip, group, inspect window).
#include "level_engine.h"

#include "flying_item.h"
#include "handler_keys.h"
#include "zoomshots/puzzles.h"

#include <algorithm>

namespace lh {

namespace {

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
    return name.size() > 1 && name[0] == 'm' &&
           std::all_of(name.begin() + 1, name.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

bool nearPlace(const Clip& item, const Clip& place) {
    Rect r = place.stageBounds();
    if (r.empty()) return false;
    r = {r.x - kNearPlace, r.y - kNearPlace, r.w + 2 * kNearPlace, r.h + 2 * kNearPlace};
    return item.stageBounds().intersects(r);
}

}  // namespace

void LevelEngine::startDrag(const ClipPtr& md, int k) {
    endSlide();
    dragClip = md;
    dragItem = k;
    inspectOpen = false;
    inspectFrame = 0;
    auto win = inspectClip;
    if (win) {
        for (int w = 1; w < static_cast<int>(inspectItems.size()); ++w) {
            if (inspectItems[w] != k || shell_.homeDialogUp()) continue;
            if (win->currentLabel() == "empty" || showsFrameOf(win, "a" + std::to_string(w))) {
                inspectOpen = true;
                inspectFrame = w;
                break;
            }
        }
    }
    if (inspectOpen) {
        win->gotoAndStop("a" + std::to_string(inspectFrame));
        if (auto close = child("CloseBtn")) close->setVisible(true);
        return;
    }
    if (k < 1 || k >= static_cast<int>(data_.useRules.size())) return;
    if (data_.useRules[k].kind == UseRule::Kind::None || shell_.homeDialogUp() || !flyingItem) return;
    dragging = true;
    flyingItem->gotoAndStop(std::min(k, flyingItem->totalFrames()));
    Point p = pointerIn(levelRoot, shell_.stage());
    flyingItem->setPosition(p.x, p.y);
    md->setVisible(false);
    shell_.stage().onFrame(handler_keys::kFollowDrag, guard([this] { followDrag(); }));
    shell_.stage().onRelease(handler_keys::kEndDrag, guard([this] { endDrag(); }));
}

void LevelEngine::followDrag() {
    if (!dragging || !flyingItem) return;
    Point p = pointerIn(levelRoot, shell_.stage());
    double x = flyingItem->x() + (p.x - flyingItem->x()) * 0.8;
    double y = flyingItem->y() + (p.y - flyingItem->y()) * 0.8;
    flyingItem->setPosition(x, y);
    if (x >= Stage::kWidth || x <= 0 || y >= Stage::kHeight || y <= 0) {
        // Out of the play area: the drag is off, the icon back in its slot.
        dragging = false;
        park(flyingItem);
        if (dragClip) dragClip->setVisible(true);
    }
}

void LevelEngine::endDrag() {
    // The drop is judged where the finger lifts: the item eases after the finger while it
    // moves, so a quick flick would otherwise be judged where the item lags behind.
    if (dragging && flyingItem) {
        Point p = pointerIn(levelRoot, shell_.stage());
        flyingItem->setPosition(p.x, p.y);
    }
    const bool live = dragging && flyingItem;
    dragging = false;
    const int k = dragClip ? dragItem : 0;
    if (!live) {
        // The drag ended off the play area: the icon is back already.
        if (k >= 1) showIcon(k);
    } else if (k >= 1 && k < static_cast<int>(data_.useRules.size())) {
        switch (data_.useRules[k].kind) {
        case UseRule::Kind::AtZoomShot:
        case UseRule::Kind::Group: dropOnZoomShot(k); break;
        case UseRule::Kind::InspectWindow: dropOnInspectWindow(k); break;
        case UseRule::Kind::None: break;
        }
    }
    if (!slidingItem) park(flyingItem);
    shell_.stage().offFrame(handler_keys::kFollowDrag);
    shell_.stage().offRelease(handler_keys::kEndDrag);
}

void LevelEngine::dropOnZoomShot(int k) {
    const UseRule& rule = data_.useRules[k];
    for (const UseTarget& t : rule.targets)
        if (takeAtZoomShot(k, t, false)) return;
    // Dropped in the room view on a place that takes it: its close-up opens and takes it
    // there, or, not ready for it yet, shows the player where it will go.
    if (openShot == 0 && inspectClip && inspectClip->currentLabel() == "empty") {
        const Point at = shell_.stage().pointer();
        auto room = roomClip(roomFrame - 1);
        for (const UseTarget& t : rule.targets) {
            auto zoom = room ? room->child("m" + std::to_string(t.at)) : nullptr;
            if (!zoom || !zoom->visible() || !zoom->stageBounds().contains(at)) continue;
            if (t.at >= static_cast<int>(zoomShotDone.size()) || zoomShotDone[t.at] != 0 || flag(t.flag) != 0) continue;
            openZoomShot(zoom, t.at);
            if (takeAtZoomShot(k, t, true)) return;
            slideBack(k, false);
            return;
        }
    }
    slideBack(k);
}

bool LevelEngine::takeAtZoomShot(int k, const UseTarget& t, bool anywhere) {
    const UseRule& rule = data_.useRules[k];
    const bool single = rule.targets.size() == 1;
    if (openShot != t.at || !openShotClip || openShotClip->currentFrame() != 2) return false;
    auto puzzle = openShotClip->child("m" + std::to_string(t.at) + "_1");
    if (!puzzle || puzzle->currentLabel() != t.label) return false;
    auto hit = puzzle->child("hitMc");
    if (!hit || !flyingItem || !(anywhere || nearPlace(*flyingItem, *hit))) return false;
    if (!inspectClip || inspectClip->currentLabel() != "empty") return false;
    if (flag(t.flag) != 0) return false;

    setFlag(t.flag);
    shell_.playSound(sounds::kDrop);
    if (rule.kind == UseRule::Kind::AtZoomShot) {
        lockInput();
        puzzle->gotoAndPlay(std::min(puzzle->currentFrame() + 1, puzzle->totalFrames()));
        if (single) {
            showIcon(k);
            useUpItem(k);
        }
    } else {
        if (auto placed = puzzle->child("s_" + std::to_string(k))) placed->setVisible(true);
        if (single) {
            showIcon(k);
            useUpItem(k);
        }
        bool all = true;
        for (int g : rule.group) all = all && flag(g) == 1;
        if (all) {
            shell_.playSound(sounds::kSolved);
            setFlag(t.done);
            lockInput();
            puzzle->gotoAndPlay(std::min(puzzle->currentFrame() + 1, puzzle->totalFrames()));
        }
    }
    return true;
}

void LevelEngine::dropOnInspectWindow(int k) {
    const UseRule& rule = data_.useRules[k];
    for (const UseTarget& t : rule.targets) {
        auto win = inspectClip;
        if (!win || win->currentLabel() == "empty" || !showsFrameOf(win, "a" + std::to_string(t.at))) continue;
        auto closeUp = win->child("in_" + std::to_string(t.at));
        if (!closeUp || closeUp->currentLabel() != t.label) continue;
        auto hit = closeUp->child("hitMc");
        if (!hit || !flyingItem || !nearPlace(*flyingItem, *hit)) continue;
        if (flag(t.flag) != 0) continue;

        setFlag(t.flag);
        shell_.playSound(sounds::kDrop);
        lockInput();
        closeUp->gotoAndPlay(std::min(closeUp->currentFrame() + 1, closeUp->totalFrames()));
        if (rule.targets.size() == 1) {
            showIcon(k);
            useUpItem(k);
        }
        return;
    }
    slideBack(k);
}

ClipPtr LevelEngine::refusingPlace() const {
    const Point at = shell_.stage().pointer();
    if (inspectClip && inspectClip->currentLabel() != "empty" && inspectClip->stageBounds().contains(at))
        return inspectClip;
    if (openShot > 0 && openShotClip && openShotClip->alive())
        return openShotClip->child("m" + std::to_string(openShot) + "_1");
    if (auto room = roomClip(roomFrame - 1))
        for (const ClipPtr& c : room->children())
            if (c->visible() && isZoomShotName(c->name()) && c->stageBounds().contains(at)) return c;
    return nullptr;
}

void LevelEngine::slideBack(int k, bool refused) {
    shell_.playSound(sounds::kWrong);
    if (refused)
        if (auto place = refusingPlace()) zs::shake(*this, place, 6);
    if (!flyingItem || !dragClip || !levelRoot) {
        showIcon(k);
        return;
    }
    flyingItem->setGlow(zs::wrongFlash());
    // The icon's slot, in the level clip's coordinates where the flying item is.
    const Point slot = levelRoot->stageTransform().inverse().apply(dragClip->stageTransform().apply({0, 0}));
    slidingItem = k;
    auto& tweens = shell_.stage().tweens();
    tweens.to(flyingItem, TweenProperty::X, slot.x, kSlideBackMs);
    tweens.to(flyingItem, TweenProperty::Y, slot.y, kSlideBackMs, Ease::QuadOut, guard([this] { endSlide(); }));
}

void LevelEngine::endSlide() {
    if (!slidingItem) return;
    const int k = slidingItem;
    slidingItem = 0;
    if (flyingItem) {
        shell_.stage().tweens().cancel(flyingItem, TweenProperty::X);
        shell_.stage().tweens().cancel(flyingItem, TweenProperty::Y);
        flyingItem->clearGlow();
    }
    park(flyingItem);
    showIcon(k);
}

}  // namespace lh
