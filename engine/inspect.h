// The inspect window IN_WIN_PAN: the close-up of an inventory item, opened by pressing its
// icon and closed with CloseBtn.
#pragma once

#include <vector>

#include "platform/clip.h"

namespace lh {

struct LevelParts;

class InspectWindow {
public:
    explicit InspectWindow(LevelParts& parts);

    // Play is set up: the window's frames get their close-ups' actions ...
    void setUp();
    // ... and, once the rest is set up, the window is noted for the drops and the inventory.
    void noteClip();
    const ClipPtr& clip() const { return clip_; }
    bool isOpen() const { return open_; }
    // An icon pressed: item k's close-up opens, if it has one and it may; true then.
    bool pressIcon(int k);
    // Item k is used up: its close-up, if shown, closes.
    void closeIfShowing(int k);
    void close();
    void reset() { frame_ = 0; }  // a new game

private:
    void open(int w);  // the window's frame "a{w}" shown

    LevelParts& parts_;
    std::vector<int> items_;  // [w] the item of close-up w
    ClipPtr clip_;
    bool open_ = false;
    int frame_ = 0;
};

}  // namespace lh
