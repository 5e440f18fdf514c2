// Room views and zoom shots: entering a room, arming and opening zoom shots, the arrows,
// an inner view inside a zoom shot, closing, and the completion check.
#pragma once

#include <string>
#include <vector>

#include "platform/clip.h"

namespace lh {

struct LevelParts;

class Rooms {
public:
    explicit Rooms(LevelParts& parts);

    // The level clip's room frame "a{room}" shown: its zoom shots, items, remarks and controls.
    void show(int room);
    void openZoomShot(const ClipPtr& zoom, int n);  // zoom shot n pressed
    // The down arrow: out of the inner view if one is up, else the zoom shot closes.
    void closeZoomShot();
    void showArrows();
    void wireArrows();
    void pressArrow(int num);  // 1 right, 2 left, 3 up, 4 down
    void setInnerView(ClipPtr clip) { innerView_ = std::move(clip); }
    bool innerViewOpen() const { return innerView_ != nullptr; }
    const ClipPtr& openShotClip() const { return openShotClip_; }

private:
    void wireZoomShots(const ClipPtr& room, int first, int last);
    void refreshZoomShot(int n);
    void resetZoomShots();
    void setUpZoomShots(int room);

    LevelParts& parts_;
    std::vector<ClipPtr> arrows_;  // [1] RightBtn .. [4] DownBtn
    ClipPtr openShotClip_;
    std::vector<int> zoomShotDepths_;  // [n]: its place among the room's children when wired
    ClipPtr innerView_;                // the view inside the open zoom shot, if one is up
    // [f][i]: the room label arrow i leads to from room frame f, "" where none.
    const std::vector<std::vector<std::string>> arrowTargets_{
        {}, {}, {"", "a2", "", "", ""}, {"", "a3", "a1", "", ""}, {"", "", "a2", "", ""}};
};

}  // namespace lh
