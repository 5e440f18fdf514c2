// What every part of a running level shares: the level's tables and clip, the shell and the
// clock, and the small helpers the parts wire their controls with. Each part of the level
// (level_parts.h) keeps its own state and reaches this through LevelParts.
#pragma once

#include <memory>
#include <string>

#include "level_data.h"
#include "platform/clip.h"
#include "platform/scheduler.h"
#include "shell/shell_for_levels.h"

namespace lh {

class LevelContext {
public:
    LevelContext(LevelData data, ClipPtr levelClip, ShellForLevels& shell);
    LevelContext(const LevelContext&) = delete;
    LevelContext& operator=(const LevelContext&) = delete;

    const LevelData& data() const { return data_; }
    ShellForLevels& shell() const { return shell_; }
    Scheduler& scheduler() const { return scheduler_; }
    const ClipPtr& levelClip() const { return levelRoot_; }
    ClipPtr child(const std::string& name) const;  // a child of the level clip
    ClipPtr roomClip(int room) const;              // Clip1 .. Clip3 while shown
    const zs::ZoomShot* shot(int n) const;

    // Wraps an action so that it does nothing once the level is gone, and after it runs the
    // step set by afterEachStep.
    Action guard(Action fn) const;
    // What the level does after every guarded step of play (the journal notes what is shown).
    void afterEachStep(Action fn) { afterStep_ = std::move(fn); }
    void later(std::int64_t ms, std::function<void()> fn) const;
    // Makes a control a button (unless `button` is false) and attaches its guarded tap handler.
    void wire(const ClipPtr& clip, const std::string& key, Action fn, bool button = true) const;
    void unwire(const ClipPtr& clip, const std::string& key) const;
    // The level is going: no guarded action runs from here on.
    void expire() { *alive_ = false; }

private:
    LevelData data_;
    ClipPtr levelRoot_;
    ShellForLevels& shell_;
    Scheduler& scheduler_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Action afterStep_;
};

}  // namespace lh
