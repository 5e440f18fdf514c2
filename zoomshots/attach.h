// Attaching several label actions to one clip at once. Attaching to the label the clip
// shows runs that action at once, so the shown label is attached last: when its action
// jumps on (a skip to the final label), the target's action is already in place.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/clip.h"

namespace lh::zs {

inline void attachActions(const ClipPtr& clip, std::vector<std::pair<std::string, Action>> actions) {
    if (!clip) return;
    std::vector<std::pair<std::string, Action>> now;
    for (auto& [label, fn] : actions) {
        auto frame = clip->frameOf(label);
        if (!frame) continue;
        if (*frame == clip->currentFrame()) now.emplace_back(label, std::move(fn));
        else clip->setAction(label, std::move(fn));
    }
    for (auto& [label, fn] : now) clip->setAction(label, std::move(fn));
}

// The clip's own label shown and the clip stopped there (a jump to the shown frame runs nothing).
inline void showOwnLabel(const ClipPtr& clip, const std::string& label) {
    if (clip->frameOf(label)) clip->gotoAndStop(label);
    else clip->stop();
}

}  // namespace lh::zs
