// The inventory: icons md{k} in the panel's container CONT_MC, the slots nn{i}, picking
// items up (the flight to the panel), arranging, using up and the page scroll.
#include "level_engine.h"

#include "flying_item.h"
#include "handler_keys.h"

#include <algorithm>

namespace lh {

namespace {
std::string icon(int k) { return "md" + std::to_string(k); }
constexpr double kPage = 399;
constexpr double kLastPage = -3192;  // nine pages
}  // namespace

void LevelEngine::wireInventoryDrag() {
    if (!inventoryClip) return;
    for (int k = 1; k <= data_.itemCount; ++k) {
        auto md = inventoryClip->child(icon(k));
        if (!md) continue;
        md->setButtonMode(true);
        ClipRef ref = md;
        md->on(PointerEvent::Press, handler_keys::kStartDrag, guard([this, ref, k] {
                   if (auto c = ref.lock(); c && c->alive()) startDrag(c, k);
               }));
    }
}

void LevelEngine::hideInventoryIcons() {
    if (!inventoryClip) return;
    iconHomes.resize(static_cast<std::size_t>(data_.itemCount) + 1);
    for (int k = 1; k <= data_.itemCount; ++k)
        if (auto md = inventoryClip->child(icon(k))) iconHomes[k] = {md->x(), md->y()};
}

void LevelEngine::wireInventoryScroll() {
    auto panel = child("PAN_MC");
    if (!panel) return;
    wire(panel->child("Up_Arr"), handler_keys::kScrollUp, [this] { scrollInventoryUp(); });
    wire(panel->child("Down_Arr"), handler_keys::kScrollDown, [this] { scrollInventoryDown(); });
}

void LevelEngine::wireRoomItems() {
    for (int k = 1; k < static_cast<int>(takenFlags.size()); ++k)
        if (takenFlags[k] == 1) heldItems.insert(heldItems.begin(), k);
    arrangeInventory();
}

void LevelEngine::wireItemPictures(const ClipPtr& parent, const std::vector<int>& items) {
    if (!parent) return;
    for (int k : items) {
        auto pick = parent->child("obj" + std::to_string(k) + "_0");
        if (!pick) continue;
        if (taken(k)) {
            pick->setVisible(false);
            continue;
        }
        ClipRef ref = pick;
        wire(pick, handler_keys::kPickUp, [this, ref, k] {
            if (auto c = ref.lock(); c && c->alive()) onItemPicked(c, k);
        });
    }
}

void LevelEngine::onItemPicked(const ClipPtr& pick, int k) {
    endSlide();  // the flight takes the flying item over
    pick->setVisible(false);
    if (k >= 1 && k < static_cast<int>(takenFlags.size())) takenFlags[k] = 1;
    heldItems.insert(heldItems.begin(), k);
    shell_.playSound(sounds::kTake);
    auto& tweens = shell_.stage().tweens();
    if (flyingItem) {
        flyingItem->gotoAndStop(std::min(k, flyingItem->totalFrames()));
        Point p = levelRoot->stageTransform().inverse().apply(shell_.stage().pointer());
        flyingItem->setPosition(p.x, p.y);
    }
    if (inventoryClip) tweens.to(inventoryClip, TweenProperty::Y, 0, 200);
    if (flyingItem) {
        tweens.to(flyingItem, TweenProperty::X, kInventoryOpening.x, 500, Ease::SineIn);
        tweens.to(flyingItem, TweenProperty::Y, kInventoryOpening.y, 500, Ease::SineIn, guard([this] { itemArrived(); }));
    } else {
        itemArrived();
    }
}

void LevelEngine::itemArrived() {
    if (flyingItem) flyingItem->setPosition(kParkedAfterFlight.x, kParkedAfterFlight.y);
    unlockInput();
    arrangeInventory();
}

void LevelEngine::arrangeInventory() {
    if (!inventoryClip) return;
    for (std::size_t i = 0; i < heldItems.size(); ++i) {
        auto md = inventoryClip->child(icon(heldItems[i]));
        auto slot = inventoryClip->child("nn" + std::to_string(i));
        if (md && slot) md->setPosition(slot->x(), slot->y());
    }
}

void LevelEngine::useUpItem(int item) {
    auto it = std::find(heldItems.begin(), heldItems.end(), item);
    if (it == heldItems.end()) return;
    if (auto md = inventoryClip ? inventoryClip->child(icon(item)) : nullptr) {
        const Point home = item < static_cast<int>(iconHomes.size()) ? iconHomes[item] : Point{};
        md->setPosition(home.x, home.y);
    }
    heldItems.erase(it);
    arrangeInventory();
    // The close-up of an item that is gone would stay up for good and keep every drop on
    // a zoom shot from counting: close it as its close button does.
    if (inspectClip)
        for (std::size_t w = 1; w < inspectItems.size(); ++w)
            if (inspectItems[w] == item) {
                auto frame = inspectClip->frameOf("a" + std::to_string(w));
                if (frame && inspectClip->currentFrame() == *frame) closeInspect();
            }
}

void LevelEngine::scrollInventoryUp() {
    if (!inventoryClip || inventoryClip->y() <= kLastPage) return;
    lockInput();
    shell_.stage().tweens().to(inventoryClip, TweenProperty::Y, inventoryClip->y() - kPage, 500, Ease::QuadOut,
                               guard([this] { unlockInput(); }));
}

void LevelEngine::scrollInventoryDown() {
    if (!inventoryClip || inventoryClip->y() >= 0) return;
    lockInput();
    shell_.stage().tweens().to(inventoryClip, TweenProperty::Y, inventoryClip->y() + kPage, 500, Ease::QuadOut,
                               guard([this] { unlockInput(); }));
}

}  // namespace lh
