// The stage: owns the root clip, turns pointer input into press, release and tap on the
// topmost clip under the pointer that answers, and drives every displayed frame
// (playing clips advance, tweens step, per-frame listeners run).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "clip.h"
#include "scheduler.h"
#include "tweens.h"

namespace lh {

class Stage {
public:
    static constexpr double kWidth = 800;
    static constexpr double kHeight = 480;

    Stage(const Library& library, Scheduler& scheduler);
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    const Library& library() const { return library_; }
    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return tweens_; }

    void setRoot(ClipPtr root);
    const ClipPtr& root() const { return root_; }

    // Pointer input in stage coordinates.
    void pointerDown(Point p);
    void pointerMove(Point p);
    void pointerUp(Point p);
    Point pointer() const { return pointer_; }
    bool pointerIsDown() const { return down_; }

    // The deepest visible clip under the point whose input (and all its ancestors') is on,
    // then up its ancestors to the first that answers the event; none if nobody answers.
    ClipPtr targetAt(Point p, PointerEvent e) const;
    // True when the clip that would take a tap here shows the button look.
    bool buttonAt(Point p) const;

    // Release anywhere on the stage (after the clip's own release handlers).
    void onRelease(const std::string& key, std::function<void()> fn);
    void offRelease(const std::string& key);
    // Once per displayed frame, after clips and tweens have advanced.
    void onFrame(const std::string& key, std::function<void()> fn);
    void offFrame(const std::string& key);
    bool hasFrameListener(const std::string& key) const;

    // One displayed frame: called by the scheduler's frame task.
    void frame();
    // Moves whenever the picture may have changed: any change in the clip tree (whatever made
    // it: input, a key, a timer, a tween, a playing clip), a new root, a press or a release.
    // A backend redraws when it changes and may sleep while it stands still.
    std::uint64_t activity() const { return activity_ + (root_ ? root_->version() : 0); }
    void touch() { ++activity_; }

private:
    ClipPtr deepestAt(const ClipPtr& clip, Point p) const;
    using Listeners = std::vector<std::pair<std::string, std::function<void()>>>;
    static void runListeners(const Listeners& list, const Listeners& live);

    const Library& library_;
    Scheduler& scheduler_;
    Tweens tweens_;
    ClipPtr root_;
    Point pointer_;
    bool down_ = false;
    ClipRef tapCandidate_;
    Listeners releaseListeners_;
    Listeners frameListeners_;
    std::uint64_t activity_ = 0;
};

}  // namespace lh
