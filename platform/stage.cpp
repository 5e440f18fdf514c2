/*
 * Pointer events and frame ticks enter here and leave as calls on clips, tweens and keyed
 * listeners. A pointer position is resolved by a hit test from the root, or from the shown modal
 * layer if there is one, then by a climb to a clip that answers the event. A frame advances the
 * playing clips, then the tweens, then the frame listeners, so a listener sees that frame's final
 * positions. Input also stamps the time that the pacing of ambient loops is measured from.
 */
#include "stage.h"

#include <algorithm>

namespace lh {

Stage::Stage(const Library& library, Scheduler& scheduler)
    : library_(library), scheduler_(scheduler), tweens_(scheduler) {
    // The task captures this, so the scheduler must run no frame once the stage is gone.
    scheduler_.setFrameTask([this] { frame(); });
}

void Stage::setRoot(ClipPtr root) {
    // The old root's changes stay counted, so activity() never comes back to a value it had.
    activity_ += (root_ ? root_->version() : 0) + 1;
    root_ = std::move(root);
    // activity() adds the new root's version back, so it reads exactly one more than before. With
    // activity_ 5, an old version of 10 and a new one of 40, it goes from 15 to 16; the unsigned
    // wrap in between cancels out.
    activity_ -= root_ ? root_->version() : 0;
}

ClipPtr Stage::deepestAt(const ClipPtr& clip, Point p) const {
    // A clip that fails here takes its whole subtree out of the hit test.
    if (!clip->visible() || !clip->inputEnabled() || clip->alpha() <= 0) return nullptr;
    // The mask lies in the clip's own coordinates, so the stage point is mapped back through the
    // inverse transform first.
    if (clip->symbol().mask && !clip->symbol().mask->contains(clip->stageTransform().inverse().apply(p)))
        return nullptr;
    auto kids = clip->children();
    // Children are tried last to first, because later ones are drawn on top.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (ClipPtr hit = deepestAt(*it, p)) return hit;
    return clip->ownContentCovers(p) ? clip : nullptr;
}

ClipPtr Stage::targetAt(Point p, PointerEvent e) const {
    if (!root_) return nullptr;
    ClipPtr modal = activeModal();
    // Within a modal layer its ancestors' switches do not count: the walk starts at the
    // layer, and an event that nobody in it answers goes nowhere.
    ClipPtr c = deepestAt(modal ? modal : root_, p);
    while (c && !c->answers(e)) c = c == modal ? nullptr : c->parentPtr();
    return c;
}

void Stage::addModal(const ClipPtr& clip) {
    if (!clip || isModal(clip.get())) return;
    removeModal(nullptr);  // forget the layers of clips that are gone (levels left long ago)
    modals_.push_back(clip);
}

void Stage::removeModal(const ClipPtr& clip) {
    modals_.erase(std::remove_if(modals_.begin(), modals_.end(),
                                 [&](const ClipRef& r) {
                                     ClipPtr c = r.lock();
                                     // A null clip matches no live entry, so such a call only
                                     // prunes dead ones.
                                     return !c || !c->alive() || (clip && c == clip);
                                 }),
                  modals_.end());
}

bool Stage::isModal(const Clip* clip) const {
    return std::any_of(modals_.begin(), modals_.end(), [&](const ClipRef& r) {
        ClipPtr c = r.lock();
        return c && c->alive() && c.get() == clip;
    });
}

// Walks the shown tree in drawing order; the last registered clip met is drawn on top.
void Stage::lastShownModal(const ClipPtr& clip, ClipPtr& found) const {
    if (!clip->visible()) return;
    if (isModal(clip.get())) found = clip;
    // Later siblings and descendants overwrite found, which leaves the topmost layer in it.
    for (const ClipPtr& kid : clip->children()) lastShownModal(kid, found);
}

ClipPtr Stage::activeModal() const {
    if (!root_ || modals_.empty()) return nullptr;
    ClipPtr found;
    lastShownModal(root_, found);
    return found;
}

bool Stage::buttonAt(Point p) const {
    ClipPtr c = targetAt(p, PointerEvent::Tap);
    if (!c) c = targetAt(p, PointerEvent::Press);
    return c && c->buttonMode();
}

void Stage::pointerDown(Point p) {
    noteInput();
    pointer_ = p;
    down_ = true;
    touch();
    // Chosen before the press is dispatched, since a press handler may change what lies under the
    // pointer.
    tapCandidate_ = targetAt(p, PointerEvent::Tap);
    if (ClipPtr c = targetAt(p, PointerEvent::Press)) c->dispatch(PointerEvent::Press);
}

void Stage::pointerMove(Point p) {
    noteInput();
    pointer_ = p;
    // The copy lets a listener add or remove listeners without upsetting the loop; the live list
    // is passed to check for removals.
    runListeners(Listeners(moveListeners_), moveListeners_);
}

void Stage::pointerUp(Point p) {
    noteInput();
    pointer_ = p;
    down_ = false;
    touch();
    ClipPtr pressed = tapCandidate_.lock();
    tapCandidate_.reset();
    if (ClipPtr c = targetAt(p, PointerEvent::Release)) c->dispatch(PointerEvent::Release);
    // These run before the tap is decided, so a clip that a release handler hides or covers with a
    // dialog gets no tap.
    runListeners(Listeners(releaseListeners_), releaseListeners_);
    // A tap is a press and a release on the same answering clip.
    if (pressed && pressed->alive() && targetAt(p, PointerEvent::Tap) == pressed) pressed->dispatch(PointerEvent::Tap);
}

static void setListener(std::vector<std::pair<std::string, std::function<void()>>>& list, const std::string& key,
                        std::function<void()> fn) {
    for (auto& [k, f] : list)
        if (k == key) return;  // attaching the same listener again has no further effect
    // The first function under a key stays; to replace it, remove the key first. Listeners run in
    // the order they were added.
    list.emplace_back(key, std::move(fn));
}

static void removeListener(std::vector<std::pair<std::string, std::function<void()>>>& list, const std::string& key) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& e) { return e.first == key; }), list.end());
}

void Stage::onMove(const std::string& key, std::function<void()> fn) { setListener(moveListeners_, key, std::move(fn)); }
void Stage::offMove(const std::string& key) { removeListener(moveListeners_, key); }
void Stage::onRelease(const std::string& key, std::function<void()> fn) { setListener(releaseListeners_, key, std::move(fn)); }
void Stage::offRelease(const std::string& key) { removeListener(releaseListeners_, key); }
void Stage::onFrame(const std::string& key, std::function<void()> fn) { setListener(frameListeners_, key, std::move(fn)); }
void Stage::offFrame(const std::string& key) { removeListener(frameListeners_, key); }
bool Stage::hasFrameListener(const std::string& key) const {
    return std::any_of(frameListeners_.begin(), frameListeners_.end(), [&](auto& e) { return e.first == key; });
}

// Runs a snapshot of listeners, skipping any that an earlier one removed.
void Stage::runListeners(const Listeners& snapshot, const Listeners& live) {
    for (const auto& listener : snapshot) {
        const std::string& key = listener.first;
        // Matching is by key alone: a listener removed and added again during the run still runs
        // its old function this time, and a new key waits for the next run.
        bool still = std::any_of(live.begin(), live.end(), [&](auto& e) { return e.first == key; });
        if (still) listener.second();
    }
}

static bool ambient(const Clip& c) { return c.symbol().autoplay && !c.hasActions(); }

static void collectPlaying(const ClipPtr& c, std::vector<ClipRef>& out) {
    if (c->isPlaying() && c->totalFrames() > 1) out.push_back(c);
    for (auto& k : c->children()) collectPlaying(k, out);
}

Stage::AmbientStep Stage::ambientStep() const {
    if (!pacing_) return {};
    if (ambientPaused_ && ambientPaused_()) return {0, 0};
    // lastInput_ starts at 0, so before any input the stillness counts from the scheduler's time
    // zero.
    std::int64_t still = scheduler_.now() - lastInput_;
    if (still >= pacing_->stopAfterMs) return {0, 0};
    int stride = std::max(pacing_->stride, 1);
    // With stride 2, normal pacing advances 2 steps every 2nd frame, which is full speed; slowed,
    // it is 1 step every 4th frame, a quarter of that.
    if (still >= pacing_->slowAfterMs) return {2 * stride, 1};
    return {stride, stride};
}

// Whether a paced ambient loop moves in frame n.
static bool movesIn(std::int64_t n, int stride) { return stride > 0 && n % stride == 0; }

std::optional<std::int64_t> Stage::nextMotionFrame() const {
    std::int64_t next = scheduler_.frameCount() + 1;
    if (tweens_.any() || !frameListeners_.empty()) return next;
    if (!root_) return std::nullopt;
    std::vector<ClipRef> playing;
    collectPlaying(root_, playing);
    bool someAmbient = false;
    for (auto& ref : playing) {
        ClipPtr c = ref.lock();
        if (!ambient(*c) || !pacing_) return next;
        someAmbient = true;
    }
    if (!someAmbient) return std::nullopt;
    // This uses the same step and the same test as frame(). With a stride of 4 and a frame count
    // of 8, the search starts at 9 and returns 12.
    AmbientStep step = ambientStep();
    if (step.stride == 0) {
        // Standing still until input, or until the pause ends.
        return std::nullopt;
    }
    while (!movesIn(next, step.stride)) ++next;
    return next;
}

void Stage::frame() {
    if (!root_) return;
    std::vector<ClipRef> playing;
    // Gathered before anything moves, so a clip that starts playing during this frame first
    // advances in the next one.
    collectPlaying(root_, playing);
    AmbientStep step = ambientStep();
    bool ambientMoves = movesIn(scheduler_.frameCount(), step.stride);
    for (auto& ref : playing) {
        ClipPtr c = ref.lock();
        // An earlier clip's advance may have destroyed or stopped this one since the list was
        // made.
        if (!c || !c->alive() || !c->isPlaying()) continue;
        if (!ambient(*c) || !pacing_) {
            c->advance();
            continue;
        }
        if (!ambientMoves) continue;
        // Playing is checked before each step, so a loop that stops midway does not run past its
        // stop.
        for (int i = 0; i < step.steps && c->isPlaying(); ++i) c->advance();
    }
    tweens_.step();
    runListeners(Listeners(frameListeners_), frameListeners_);
}

}  // namespace lh
