// How the shell's screens and dialogs wire the art: a control made a button with a tap handler
// under a name, and a clip's frame actions attached by label.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/clip.h"

namespace lh {

// Makes a control a button and attaches its tap handler (again under the same name: no
// further effect). A control missing from the art is left alone.
inline void wireTap(const ClipPtr& clip, const std::string& key, Action fn) {
    if (!clip) return;
    clip->setButtonMode(true);
    clip->on(PointerEvent::Tap, key, std::move(fn));
}

// Takes the tap handler of that name off, and the button look with it if asked.
inline void unwireTap(const ClipPtr& clip, const std::string& key, bool stopBeingButton) {
    if (!clip) return;
    clip->off(PointerEvent::Tap, key);
    if (stopBeingButton) clip->setButtonMode(false);
}

// Labels are looked up to frames now; an action whose frame is shown runs at once.
inline void attachFrameActions(const ClipPtr& clip, std::initializer_list<std::pair<const char*, Action>> actions) {
    for (auto& [label, fn] : actions) clip->setAction(label, fn);
}

}  // namespace lh
