/*
 * Places the item clips to follow the held list in the saved progress. A tap on a picture runs
 * pick, which records the item as taken and held at once and sends the flying item to the panel;
 * arrived then parks it and has arrange fill the slots. useUp undoes the holding. notePanel must
 * run before wireIcons and noteIconHomes, which do nothing without the panel, and noteIconHomes
 * before the first arrange, since it records where the icons stand at that moment.
 */
#include "inventory.h"

#include <algorithm>

#include "drag_drop.h"
#include "flying_item.h"
#include "handler_keys.h"
#include "inspect.h"
#include "level_context.h"
#include "level_parts.h"
#include "saved_progress.h"
#include "zoomshots/sound_names.h"

namespace lh {

namespace {
std::string icon(int k) { return "md" + std::to_string(k); }
constexpr double kPage = 399;
// The panel's y runs from 0 down to -8 * 399 = -3192, one page a step.
constexpr double kLastPage = -3192;  // nine pages
}  // namespace

void Inventory::notePanel() {
    auto panel = parts_.level.child("PAN_MC");
    panel_ = panel ? panel->child("CONT_MC") : nullptr;
    flyingItem_ = parts_.level.child("called");
}

void Inventory::wireIcons() {
    if (!panel_) return;
    for (int k = 1; k <= parts_.level.data().itemCount; ++k) {
        auto md = panel_->child(icon(k));
        if (!md) continue;
        md->setButtonMode(true);
        // The handler is stored on the clip, so it holds only a weak reference: with md itself the
        // clip would keep itself alive.
        ClipRef ref = md;
        md->on(PointerEvent::Press, handler_keys::kStartDrag, parts_.level.guard([this, ref, k] {
                   if (auto c = ref.lock(); c && c->alive()) parts_.drag.start(c, k);
               }));
    }
}

void Inventory::noteIconHomes() {
    if (!panel_) return;
    const int items = parts_.level.data().itemCount;
    iconHomes_.resize(static_cast<std::size_t>(items) + 1);
    for (int k = 1; k <= items; ++k)
        if (auto md = panel_->child(icon(k))) iconHomes_[k] = {md->x(), md->y()};
}

void Inventory::wireScroll() {
    auto panel = parts_.level.child("PAN_MC");
    if (!panel) return;
    parts_.level.wire(panel->child("Up_Arr"), handler_keys::kScrollUp, [this] { scrollUp(); });
    parts_.level.wire(panel->child("Down_Arr"), handler_keys::kScrollDown, [this] { scrollDown(); });
}

void Inventory::holdTakenItems() {
    SavedProgress& progress = parts_.progress;
    // The flags are walked upwards, so the highest number is held last: with 2 and 5 taken, 5
    // counts as the newest.
    for (int k = 1; k < static_cast<int>(progress.fields().takenFlags.size()); ++k)
        if (progress.fields().takenFlags[k] == 1) progress.holdNewest(k);
    arrange();
}

void Inventory::wirePictures(const ClipPtr& parent, const std::vector<int>& items) {
    if (!parent) return;
    for (int k : items) {
        auto picture = parent->child("obj" + std::to_string(k) + "_0");
        if (!picture) continue;
        if (parts_.progress.taken(k)) {
            picture->setVisible(false);
            continue;
        }
        ClipRef ref = picture;
        parts_.level.wire(picture, handler_keys::kPickUp, [this, ref, k] {
            if (auto c = ref.lock(); c && c->alive()) pick(c, k);
        });
    }
}

void Inventory::pick(const ClipPtr& picture, int k) {
    parts_.drag.endSlide();  // the flight takes the flying item over
    picture->setVisible(false);
    parts_.progress.markTaken(k);
    parts_.progress.holdNewest(k);
    ShellForLevels& shell = parts_.level.shell();
    shell.playSound(sounds::kTake);
    auto& tweens = shell.stage().tweens();
    if (flyingItem_) {
        // An item number past the last frame takes the last one: k = 12 on a clip of 10 frames
        // shows frame 10.
        flyingItem_->gotoAndStop(std::min(k, flyingItem_->totalFrames()));
        Point p = parts_.level.levelClip()->stageTransform().inverse().apply(shell.stage().pointer());
        flyingItem_->setPosition(p.x, p.y);
    }
    // The panel is back on its first page after 200, before the flight's 500 are over.
    if (panel_) tweens.to(panel_, TweenProperty::Y, 0, 200);
    if (flyingItem_) {
        tweens.to(flyingItem_, TweenProperty::X, kInventoryOpening.x, 500, Ease::SineIn);
        // Both tweens last 500 and only this one reports its end, so arrived runs once for a
        // flight.
        tweens.to(flyingItem_, TweenProperty::Y, kInventoryOpening.y, 500, Ease::SineIn, parts_.level.guard([this] { arrived(); }));
    } else {
        arrived();
    }
}

void Inventory::arrived() {
    if (flyingItem_) flyingItem_->setPosition(kParkedAfterFlight.x, kParkedAfterFlight.y);
    parts_.engine.unlockInput();
    arrange();
}

void Inventory::arrange() {
    if (!panel_) return;
    const std::vector<int>& held = parts_.progress.fields().heldItems;
    for (std::size_t i = 0; i < held.size(); ++i) {
        // With {5, 2} held, md5 goes to nn0 and md2 to nn1; icons of items not held stay where
        // they are.
        auto md = panel_->child(icon(held[i]));
        auto slot = panel_->child("nn" + std::to_string(i));
        if (md && slot) md->setPosition(slot->x(), slot->y());
    }
}

void Inventory::useUp(int item) {
    if (!parts_.progress.holds(item)) return;
    if (auto md = panel_ ? panel_->child(icon(item)) : nullptr) {
        // arrange moves only held items, so this icon has to be put back here; an item beyond the
        // noted homes goes to 0, 0.
        const Point home = item < static_cast<int>(iconHomes_.size()) ? iconHomes_[item] : Point{};
        md->setPosition(home.x, home.y);
    }
    parts_.progress.letGo(item);
    arrange();
    parts_.inspect.closeIfShowing(item);
}

void Inventory::showIcon(int item) {
    if (!panel_) return;
    if (auto md = panel_->child(icon(item))) md->setVisible(true);
}

void Inventory::scrollUp() {
    if (!panel_ || panel_->y() <= kLastPage) return;
    // Input stays locked until the slide ends: a second press would start from a y between two
    // pages and leave the panel off the steps of 399.
    parts_.engine.lockInput();
    parts_.level.shell().stage().tweens().to(panel_, TweenProperty::Y, panel_->y() - kPage, 500, Ease::QuadOut,
                                             parts_.level.guard([this] { parts_.engine.unlockInput(); }));
}

void Inventory::scrollDown() {
    if (!panel_ || panel_->y() >= 0) return;
    parts_.engine.lockInput();
    parts_.level.shell().stage().tweens().to(panel_, TweenProperty::Y, panel_->y() + kPage, 500, Ease::QuadOut,
                                             parts_.level.guard([this] { parts_.engine.unlockInput(); }));
}

}  // namespace lh
