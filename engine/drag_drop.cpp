// Using an item: the press on its icon (inspect or drag), the flying item following the
// finger, and the drop tests of the three rule kinds (puzzle clip, group, inspect window).
#include "level_engine.h"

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
    called->setPosition(1000, 0);
}

// The pointer in the level clip's coordinates, where the flying item is placed.
Point pointerIn(const ClipPtr& level, const Stage& stage) {
    return level->stageTransform().inverse().apply(stage.pointer());
}

}  // namespace

void LevelEngine::PAN_DOWN_FUN(const ClipPtr& md) {
    GME_DRAG_CLIP = md;
    GME_IN_WIN_PRESSED = false;
    GME_IN_WIN_NUM = 0;
    const int k = md->num;
    auto win = GME_IW_CLIP;
    if (win) {
        for (int w = 1; w < static_cast<int>(GME_IN_WIN_ARR.size()); ++w) {
            if (GME_IN_WIN_ARR[w] != k || shell_.homePressed) continue;
            if (win->currentLabel() == "empty" || showsFrameOf(win, "a" + std::to_string(w))) {
                GME_IN_WIN_PRESSED = true;
                GME_IN_WIN_NUM = w;
                break;
            }
        }
    }
    if (GME_IN_WIN_PRESSED) {
        win->gotoAndStop("a" + std::to_string(GME_IN_WIN_NUM));
        if (auto close = child("CloseBtn")) close->setVisible(true);
        return;
    }
    if (k < 1 || k >= static_cast<int>(data_.OBJECT_PROC_ARR.size())) return;
    if (data_.OBJECT_PROC_ARR[k].kind == UseRule::Kind::None || shell_.homePressed || !GME_CAL_CLIP) return;
    PAN_PRESSED = true;
    GME_CAL_CLIP->gotoAndStop(std::min(k, GME_CAL_CLIP->totalFrames()));
    Point p = pointerIn(GAME_LEVEL, shell_.stage());
    GME_CAL_CLIP->setPosition(p.x, p.y);
    md->setVisible(false);
    shell_.stage().onFrame("PAN_ENTER_FUN", guard([this] { PAN_ENTER_FUN(); }));
    shell_.stage().onRelease("PAN_UP_FUN", guard([this] { PAN_UP_FUN(); }));
}

void LevelEngine::PAN_ENTER_FUN() {
    if (!PAN_PRESSED || !GME_CAL_CLIP) return;
    Point p = pointerIn(GAME_LEVEL, shell_.stage());
    double x = GME_CAL_CLIP->x() + (p.x - GME_CAL_CLIP->x()) * 0.8;
    double y = GME_CAL_CLIP->y() + (p.y - GME_CAL_CLIP->y()) * 0.8;
    GME_CAL_CLIP->setPosition(x, y);
    if (x >= 800 || x <= 0 || y >= 480 || y <= 0) {
        // Out of the play area: the drag is off, the icon back in its slot.
        PAN_PRESSED = false;
        park(GME_CAL_CLIP);
        if (GME_DRAG_CLIP) GME_DRAG_CLIP->setVisible(true);
    }
}

void LevelEngine::PAN_UP_FUN() {
    // The drop is judged where the finger lifts: the item eases after the finger while it
    // moves, so a quick flick would otherwise be judged where the item lags behind.
    if (PAN_PRESSED && GME_CAL_CLIP) {
        Point p = pointerIn(GAME_LEVEL, shell_.stage());
        GME_CAL_CLIP->setPosition(p.x, p.y);
    }
    PAN_PRESSED = false;
    const int k = GME_DRAG_CLIP ? GME_DRAG_CLIP->num : 0;
    if (k >= 1 && k < static_cast<int>(data_.OBJECT_PROC_ARR.size())) {
        switch (data_.OBJECT_PROC_ARR[k].kind) {
        case UseRule::Kind::P:
        case UseRule::Kind::G: MC_HIT_FUN(k); break;
        case UseRule::Kind::W: IW_HIT_FUN(k); break;
        case UseRule::Kind::None: break;
        }
    }
    park(GME_CAL_CLIP);
    shell_.stage().offFrame("PAN_ENTER_FUN");
    shell_.stage().offRelease("PAN_UP_FUN");
}

void LevelEngine::MC_HIT_FUN(int k) {
    const UseRule& rule = data_.OBJECT_PROC_ARR[k];
    const bool single = rule.targets.size() == 1;
    for (const UseTarget& t : rule.targets) {
        if (GME_TOPCOUNT != t.at || !GME_CLIP || GME_CLIP->currentFrame() != 2) continue;
        auto puzzle = GME_CLIP->child("m" + std::to_string(t.at) + "_1");
        if (!puzzle || puzzle->currentLabel() != t.label) continue;
        auto hit = puzzle->child("hitMc");
        if (!hit || !GME_CAL_CLIP || !GME_CAL_CLIP->hitTestBounds(*hit)) continue;
        if (!GME_IW_CLIP || GME_IW_CLIP->currentLabel() != "empty") continue;
        if (flag(t.flag) != 0) continue;

        setFlag(t.flag);
        if (rule.kind == UseRule::Kind::P) {
            DisabledFunc();
            puzzle->gotoAndPlay(std::min(puzzle->currentFrame() + 1, puzzle->totalFrames()));
            if (single) {
                showIcon(k);
                OBJECT_SPLICE_FUN(k);
            }
        } else {
            if (auto placed = puzzle->child("s_" + std::to_string(k))) placed->setVisible(true);
            if (single) {
                showIcon(k);
                OBJECT_SPLICE_FUN(k);
            }
            bool all = true;
            for (int g : rule.group) all = all && flag(g) == 1;
            if (all) {
                setFlag(t.done);
                DisabledFunc();
                puzzle->gotoAndPlay(std::min(puzzle->currentFrame() + 1, puzzle->totalFrames()));
            }
        }
        return;
    }
    showIcon(k);
}

void LevelEngine::IW_HIT_FUN(int k) {
    const UseRule& rule = data_.OBJECT_PROC_ARR[k];
    for (const UseTarget& t : rule.targets) {
        auto win = GME_IW_CLIP;
        if (!win || win->currentLabel() == "empty" || !showsFrameOf(win, "a" + std::to_string(t.at))) continue;
        auto closeUp = win->child("in_" + std::to_string(t.at));
        if (!closeUp || closeUp->currentLabel() != t.label) continue;
        auto hit = closeUp->child("hitMc");
        if (!hit || !GME_CAL_CLIP || !GME_CAL_CLIP->hitTestBounds(*hit)) continue;
        if (flag(t.flag) != 0) continue;

        setFlag(t.flag);
        DisabledFunc();
        closeUp->gotoAndPlay(std::min(closeUp->currentFrame() + 1, closeUp->totalFrames()));
        if (rule.targets.size() == 1) {
            showIcon(k);
            OBJECT_SPLICE_FUN(k);
        }
        return;
    }
    showIcon(k);
}

}  // namespace lh
