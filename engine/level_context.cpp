/*
 * Looks up a level's clips and zoom shots, and wraps the parts' callbacks so that taps and timers
 * do nothing once the level has expired. Both later and wire go through guard, so each delayed
 * step or tap that runs is followed by the after-step action while the level lives.
 */
#include "level_context.h"

namespace lh {

LevelContext::LevelContext(LevelData data, ClipPtr levelClip, ShellForLevels& shell)
    : data_(std::move(data)), levelRoot_(std::move(levelClip)), shell_(shell), scheduler_(shell.stage().scheduler()) {}

ClipPtr LevelContext::child(const std::string& name) const { return levelRoot_ ? levelRoot_->child(name) : nullptr; }

ClipPtr LevelContext::roomClip(int room) const { return child("Clip" + std::to_string(room)); }

const zs::ZoomShot* LevelContext::shot(int n) const {
    if (n < 1 || n >= static_cast<int>(data_.zoomShots.size())) return nullptr;
    // A slot whose record carries another number counts as no shot.
    return data_.zoomShots[n].n == n ? &data_.zoomShots[n] : nullptr;
}

Action LevelContext::guard(Action fn) const {
    std::weak_ptr<bool> alive = alive_;
    // `this` is only used while `alive` holds, and the context owns it.
    return [this, alive, fn = std::move(fn)] {
        // The flag is tested before `this` is touched, since the wrapper can outlive the context,
        // and again after fn, which may itself expire the level.
        auto a = alive.lock();
        if (!a || !*a) return;
        fn();
        if (*a && afterStep_) afterStep_();
    };
}

void LevelContext::later(std::int64_t ms, std::function<void()> fn) const { scheduler_.after(ms, guard(std::move(fn))); }

void LevelContext::wire(const ClipPtr& clip, const std::string& key, Action fn, bool button) const {
    if (!clip) return;
    if (button) clip->setButtonMode(true);
    clip->on(PointerEvent::Tap, key, guard(std::move(fn)));
}

void LevelContext::unwire(const ClipPtr& clip, const std::string& key) const {
    if (!clip) return;
    clip->off(PointerEvent::Tap, key);
    clip->setButtonMode(false);
}

}  // namespace lh
