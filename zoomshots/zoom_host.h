// What a zoom shot's handlers may ask of the level that runs them: its flags, the input
// lock, closing, handing out and using up items, and the few shell steps of the exit door.
// The level engine implements it; zoom-shot code knows nothing else of the level.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/clip.h"
#include "platform/stage.h"

namespace lh::zs {

class ZoomHost {
public:
    virtual ~ZoomHost() = default;

    // Progress flags (progressFlags, from 1) and taken flags (takenFlags, item from 1).
    virtual int flag(int n) const = 0;
    virtual void setFlag(int n) = 0;
    virtual bool taken(int item) const = 0;

    virtual void lockInput() = 0;
    virtual void unlockInput() = 0;
    virtual void closeZoomShot() = 0;
    virtual void setDownArrowClip(ClipPtr clip) = 0;
    virtual void wireItemPictures(const ClipPtr& parent, const std::vector<int>& items) = 0;
    virtual void useUpItem(int item) = 0;
    // Makes the inventory icon md{item} visible again (after a drop that kept the item).
    virtual void showIcon(int item) = 0;
    // The level's highlight for pressed buttons and selected blocks.
    virtual const Glow& glow() const = 0;
    // The stage the level plays on: its tweens, its per-frame and release listeners.
    virtual Stage& stage() = 0;
    // A one-shot delay that never runs once the level object is gone.
    virtual void later(std::int64_t ms, std::function<void()> fn) = 0;
    // Plays one of the game's sounds (zoomshots/sound_names.h) through the shell.
    virtual void playSound(const std::string& name) = 0;
    // Wraps a clip action or tap handler so that it does nothing once the level object is gone.
    virtual Action guard(Action fn) = 0;

    // ---- the exit door
    // Hides RightBtn and LeftBtn and tells the shell the exit door has started to open.
    virtual void doorOpening() = 0;
    // nMc made visible at its "a2", then the shell's ad sub-clip plays from its "a2".
    virtual void startAdBreak() = 0;
    // removeLevelClips, then the level clip shows "FinalPage".
    virtual void finishAtDoor() = 0;
};

}  // namespace lh::zs
