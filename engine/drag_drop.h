// Using an item: the press on its icon (inspect or drag), the flying item following the
// finger, and the drop tests of the three rule kinds (puzzle clip, group, inspect window).
#pragma once

#include "level_data.h"
#include "platform/clip.h"

namespace lh {

struct LevelParts;

class DragDrop {
public:
    explicit DragDrop(LevelParts& parts) : parts_(parts) {}

    // Icon md{k} pressed: its close-up opens, or the item is dragged.
    void start(const ClipPtr& icon, int k);
    // Lands a sliding item at once: anything that comes while it slides (a press, a pick-up,
    // a room turn, the inspect window, a save, the level going) ends the slide first.
    void endSlide();
    // The stage no longer reports moves, frames and releases to the drag.
    void stopListening();
    bool dragging() const { return dragging_; }
    int slidingItem() const { return slidingItem_; }

private:
    void follow();
    void end();
    void dropOnZoomShot(int item);
    // The drop at one of the item's places, if that place takes it now; `anywhere` when its
    // close-up was just opened by the drop itself (in the room view).
    bool takeAtZoomShot(int item, const UseTarget& target, bool anywhere);
    void dropOnInspectWindow(int item);
    // A drop nothing takes: the item slides back to its slot with the soft sound, flashing red,
    // and the place that refused it shakes (not when the drop opened the close-up it belongs to).
    void slideBack(int item, bool refused = true);
    ClipPtr refusingPlace() const;  // the close-up or zoom shot under a refused drop

    LevelParts& parts_;
    ClipPtr dragClip_;
    int dragItem_ = 0;  // the item of dragClip_
    bool dragging_ = false;
    int slidingItem_ = 0;  // the item sliding back to its slot, 0 when none
};

}  // namespace lh
