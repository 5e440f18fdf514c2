// The stage: owns the root clip, turns pointer input into press, release and tap on the
// topmost clip under the pointer that answers, and drives every displayed frame
// (playing clips advance, tweens step, per-frame listeners run).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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

    // Modal layers (dialogs). While a registered clip is shown (it and its ancestors
    // visible), pointer input goes only to the subtree of the topmost such clip in drawing
    // order, whatever the input switches of its ancestors say: the root's switch (the
    // game's input lock) neither silences a dialog nor lets a tap past it. Press, release
    // and tap bubble up to the modal clip and no further. Registering again has no further
    // effect; a hidden or destroyed clip is no layer.
    void addModal(const ClipPtr& clip);
    void removeModal(const ClipPtr& clip);
    // The layer that takes the pointer now; none when no registered clip is shown.
    ClipPtr activeModal() const;

    // Every pointer move, once the pointer is where it moved to.
    void onMove(const std::string& key, std::function<void()> fn);
    void offMove(const std::string& key);
    // Release anywhere on the stage (after the clip's own release handlers).
    void onRelease(const std::string& key, std::function<void()> fn);
    void offRelease(const std::string& key);
    // Once per displayed frame, after clips and tweens have advanced.
    void onFrame(const std::string& key, std::function<void()> fn);
    void offFrame(const std::string& key);
    bool hasFrameListener(const std::string& key) const;

    // ---- ambient motion
    // An ambient loop is a playing clip of an autoplay symbol with no entry actions (a flame,
    // a twinkle, a beam): nothing in the game waits on its frames. Paced, such loops keep
    // their speed but change only every `stride` frames, slow to a quarter of it after
    // `slowAfterMs` without input, stand still after `stopAfterMs`, and stand still while
    // paused (under a dialog); the next input sets them going again. Unpaced (the default,
    // as in the headless runs) they play every frame like any clip. Nothing else is paced.
    struct AmbientPacing {
        int stride = 2;
        std::int64_t slowAfterMs = 15000;
        std::int64_t stopAfterMs = 30000;
    };
    void setAmbientPacing(std::optional<AmbientPacing> pacing) { pacing_ = pacing; }
    // Ambient loops stand still while this says so (a dialog over the screen); may be empty.
    void pauseAmbientWhile(std::function<bool()> paused) { ambientPaused_ = std::move(paused); }
    // Input that wakes ambient motion (presses, releases and moves call it themselves).
    void noteInput() { lastInput_ = scheduler_.now(); }
    // The number of the next displayed frame in which something may change on its own (a
    // playing clip, a tween, a frame listener); none when the stage would stand still.
    std::optional<std::int64_t> nextMotionFrame() const;

    // One displayed frame: called by the scheduler's frame task.
    void frame();
    // Moves whenever the picture may have changed: any change in the clip tree (whatever made
    // it: input, a key, a timer, a tween, a playing clip), a new root, a press or a release.
    // A backend redraws when it changes and may sleep while it stands still.
    std::uint64_t activity() const { return activity_ + (root_ ? root_->version() : 0); }
    void touch() { ++activity_; }

private:
    ClipPtr deepestAt(const ClipPtr& clip, Point p) const;
    bool isModal(const Clip* clip) const;
    void lastShownModal(const ClipPtr& clip, ClipPtr& found) const;
    using Listeners = std::vector<std::pair<std::string, std::function<void()>>>;
    static void runListeners(const Listeners& list, const Listeners& live);

    const Library& library_;
    Scheduler& scheduler_;
    Tweens tweens_;
    ClipPtr root_;
    Point pointer_;
    bool down_ = false;
    ClipRef tapCandidate_;
    std::vector<ClipRef> modals_;
    Listeners moveListeners_;
    Listeners releaseListeners_;
    Listeners frameListeners_;
    std::uint64_t activity_ = 0;
    std::optional<AmbientPacing> pacing_;
    std::function<bool()> ambientPaused_;
    std::int64_t lastInput_ = 0;
    // How an ambient loop moves in frame n: every `stride` frames by `steps`; stride 0 stands still.
    struct AmbientStep {
        int stride = 1, steps = 1;
    };
    AmbientStep ambientStep() const;
};

}  // namespace lh
