// The inventory: icons md{k} in the panel's container CONT_MC, the slots nn{i}, picking
// items up (the flight to the panel), arranging, using up and the page scroll.
#pragma once

#include <vector>

#include "platform/clip.h"
#include "platform/geometry.h"

namespace lh {

struct LevelParts;

class Inventory {
public:
    explicit Inventory(LevelParts& parts) : parts_(parts) {}

    // Play is set up: the panel's scroll arrows answer ...
    void wireScroll();
    // ... and later the panel and the flying item are noted, the icons take presses and
    // their places in the art are kept.
    void notePanel();
    void wireIcons();
    void noteIconHomes();
    // Every item taken joins the inventory (a new game's start).
    void holdTakenItems();
    // The pictures obj{k}_0 of items lying in `parent`: taken ones hidden, the rest picked up by a tap.
    void wirePictures(const ClipPtr& parent, const std::vector<int>& items);
    void arrange();  // the held items' icons in their slots, newest first
    void useUp(int item);
    void showIcon(int item);
    const ClipPtr& panel() const { return panel_; }
    const ClipPtr& flyingItem() const { return flyingItem_; }

private:
    void pick(const ClipPtr& picture, int item);
    void arrived();
    void scrollUp();
    void scrollDown();

    LevelParts& parts_;
    ClipPtr panel_, flyingItem_;
    std::vector<Point> iconHomes_;  // [k]: where icon md{k} rests in the art
};

}  // namespace lh
