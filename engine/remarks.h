// Remarks: what a room view draws that opens nothing (a note on the desk, a window, a rug)
// still answers a tap, with a caption of its own. A room clip's children say1, say2 ... are
// such things: frame 1 the nearly clear pad a finger taps, frame 2 the pad with the caption
// `line` beside it, shown for a while. The caption lets taps through to what lies under it.
#pragma once

#include "platform/clip.h"
#include "platform/scheduler.h"

namespace lh {

struct LevelParts;

class Remarks {
public:
    explicit Remarks(LevelParts& parts) : parts_(parts) {}
    // Arms the remarks of a room clip, all showing their pads.
    void wire(const ClipPtr& room);
    void stopTimer();

private:
    void show(const ClipPtr& remark);

    LevelParts& parts_;
    ClipRef shown_;  // the remark whose caption is up
    Scheduler::TimerId timer_ = 0;
};

}  // namespace lh
