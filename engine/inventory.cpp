// The inventory: icons md{k} in the panel's container CONT_MC, the slots nn{i}, picking
// items up (the flight to the panel), arranging, using up and the page scroll.
#include "level_engine.h"

#include <algorithm>

namespace lh {

namespace {
std::string icon(int k) { return "md" + std::to_string(k); }
constexpr double kPage = 399;
constexpr double kLastPage = -3192;  // nine pages
}  // namespace

void LevelEngine::OBJECT_DRAG_FUN() {
    if (!GME_PAN_CLIP) return;
    for (int k = 1; k <= data_.GME_TOTAL; ++k) {
        auto md = GME_PAN_CLIP->child(icon(k));
        if (!md) continue;
        md->num = k;
        md->setButtonMode(true);
        ClipRef ref = md;
        md->on(PointerEvent::Press, "PAN_DOWN_FUN", guard([this, ref] {
                   if (auto c = ref.lock(); c && c->alive()) PAN_DOWN_FUN(c);
               }));
    }
}

void LevelEngine::OBJECT_INIT_FUN() {
    if (!GME_PAN_CLIP) return;
    for (int k = 1; k <= data_.GME_TOTAL; ++k)
        if (auto md = GME_PAN_CLIP->child(icon(k))) {
            md->dx = md->x();
            md->dy = md->y();
        }
}

void LevelEngine::SCROLL_FUN() {
    auto panel = child("PAN_MC");
    if (!panel) return;
    wire(panel->child("Up_Arr"), "Up_Arr_FUN", [this] { Up_Arr_FUN(); });
    wire(panel->child("Down_Arr"), "Down_Arr_FUN", [this] { Down_Arr_FUN(); });
}

void LevelEngine::OBJECT_PROC_FUN() {
    for (int k = 1; k < static_cast<int>(OBJECTTAKE_ARR.size()); ++k)
        if (OBJECTTAKE_ARR[k] == 1) GME_ARRAY.insert(GME_ARRAY.begin(), k);
    OBJ_ARRANGE_FUN();
}

void LevelEngine::SINGLE_OBJECT_PROC_FUN(const ClipPtr& parent, const std::vector<int>& items) {
    if (!parent) return;
    for (int k : items) {
        auto pick = parent->child("obj" + std::to_string(k) + "_0");
        if (!pick) continue;
        if (taken(k)) {
            pick->setVisible(false);
            continue;
        }
        pick->num = k;
        ClipRef ref = pick;
        wire(pick, "S_CLIP_FUN", [this, ref] {
            if (auto c = ref.lock(); c && c->alive()) S_CLIP_FUN(c);
        });
    }
}

void LevelEngine::S_CLIP_FUN(const ClipPtr& pick) {
    const int k = pick->num;
    pick->setVisible(false);
    if (k >= 1 && k < static_cast<int>(OBJECTTAKE_ARR.size())) OBJECTTAKE_ARR[k] = 1;
    GME_ARRAY.insert(GME_ARRAY.begin(), k);
    shell_.playSound(sounds::kTake);
    auto& tweens = shell_.stage().tweens();
    if (GME_CAL_CLIP) {
        GME_CAL_CLIP->gotoAndStop(std::min(k, GME_CAL_CLIP->totalFrames()));
        Point p = GAME_LEVEL->stageTransform().inverse().apply(shell_.stage().pointer());
        GME_CAL_CLIP->setPosition(p.x, p.y);
    }
    if (GME_PAN_CLIP) tweens.to(GME_PAN_CLIP, TweenProperty::Y, 0, 200);
    if (GME_CAL_CLIP) {
        tweens.to(GME_CAL_CLIP, TweenProperty::X, 735, 500, Ease::SineIn);
        tweens.to(GME_CAL_CLIP, TweenProperty::Y, 95, 500, Ease::SineIn, guard([this] { zoomfun1(); }));
    } else {
        zoomfun1();
    }
}

void LevelEngine::zoomfun1() {
    if (GME_CAL_CLIP) GME_CAL_CLIP->setPosition(1000, 800);
    EnabledFunc();
    OBJ_ARRANGE_FUN();
}

void LevelEngine::OBJ_ARRANGE_FUN() {
    if (!GME_PAN_CLIP) return;
    for (std::size_t i = 0; i < GME_ARRAY.size(); ++i) {
        auto md = GME_PAN_CLIP->child(icon(GME_ARRAY[i]));
        auto slot = GME_PAN_CLIP->child("nn" + std::to_string(i));
        if (md && slot) md->setPosition(slot->x(), slot->y());
    }
}

void LevelEngine::OBJECT_SPLICE_FUN(int item) {
    auto it = std::find(GME_ARRAY.begin(), GME_ARRAY.end(), item);
    if (it == GME_ARRAY.end()) return;
    if (auto md = GME_PAN_CLIP ? GME_PAN_CLIP->child(icon(item)) : nullptr) md->setPosition(md->dx, md->dy);
    GME_ARRAY.erase(it);
    OBJ_ARRANGE_FUN();
    // The close-up of an item that is gone would stay up for good and keep every drop on
    // a zoom shot from counting: close it as its close button does.
    if (GME_IW_CLIP)
        for (std::size_t w = 1; w < GME_IN_WIN_ARR.size(); ++w)
            if (GME_IN_WIN_ARR[w] == item) {
                auto frame = GME_IW_CLIP->frameOf("a" + std::to_string(w));
                if (frame && GME_IW_CLIP->currentFrame() == *frame) CLOSE_BTN_FUN();
            }
}

void LevelEngine::Up_Arr_FUN() {
    if (!GME_PAN_CLIP || GME_PAN_CLIP->y() <= kLastPage) return;
    DisabledFunc();
    shell_.stage().tweens().to(GME_PAN_CLIP, TweenProperty::Y, GME_PAN_CLIP->y() - kPage, 500, Ease::QuadOut,
                               guard([this] { EnabledFunc(); }));
}

void LevelEngine::Down_Arr_FUN() {
    if (!GME_PAN_CLIP || GME_PAN_CLIP->y() >= 0) return;
    DisabledFunc();
    shell_.stage().tweens().to(GME_PAN_CLIP, TweenProperty::Y, GME_PAN_CLIP->y() + kPage, 500, Ease::QuadOut,
                               guard([this] { EnabledFunc(); }));
}

}  // namespace lh
