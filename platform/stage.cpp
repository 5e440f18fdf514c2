#include "stage.h"

#include <algorithm>

namespace lh {

Stage::Stage(const Library& library, Scheduler& scheduler)
    : library_(library), scheduler_(scheduler), tweens_(scheduler) {
    scheduler_.setFrameTask([this] { frame(); });
}

void Stage::setRoot(ClipPtr root) {
    // The old root's changes stay counted, so activity() never comes back to a value it had.
    activity_ += (root_ ? root_->version() : 0) + 1;
    root_ = std::move(root);
    activity_ -= root_ ? root_->version() : 0;
}

ClipPtr Stage::deepestAt(const ClipPtr& clip, Point p) const {
    if (!clip->visible() || !clip->inputEnabled() || clip->alpha() <= 0) return nullptr;
    if (clip->symbol().mask && !clip->symbol().mask->contains(clip->stageTransform().inverse().apply(p)))
        return nullptr;
    auto kids = clip->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (ClipPtr hit = deepestAt(*it, p)) return hit;
    return clip->ownContentCovers(p) ? clip : nullptr;
}

ClipPtr Stage::targetAt(Point p, PointerEvent e) const {
    if (!root_) return nullptr;
    ClipPtr c = deepestAt(root_, p);
    while (c && !c->answers(e)) c = c->parentPtr();
    return c;
}

bool Stage::buttonAt(Point p) const {
    ClipPtr c = targetAt(p, PointerEvent::Tap);
    if (!c) c = targetAt(p, PointerEvent::Press);
    return c && c->buttonMode();
}

void Stage::pointerDown(Point p) {
    pointer_ = p;
    down_ = true;
    touch();
    tapCandidate_ = targetAt(p, PointerEvent::Tap);
    if (ClipPtr c = targetAt(p, PointerEvent::Press)) c->dispatch(PointerEvent::Press);
}

void Stage::pointerMove(Point p) { pointer_ = p; }

void Stage::pointerUp(Point p) {
    pointer_ = p;
    down_ = false;
    touch();
    ClipPtr pressed = tapCandidate_.lock();
    tapCandidate_.reset();
    if (ClipPtr c = targetAt(p, PointerEvent::Release)) c->dispatch(PointerEvent::Release);
    runListeners(Listeners(releaseListeners_), releaseListeners_);
    // A tap is a press and a release on the same answering clip.
    if (pressed && pressed->alive() && targetAt(p, PointerEvent::Tap) == pressed) pressed->dispatch(PointerEvent::Tap);
}

static void setListener(std::vector<std::pair<std::string, std::function<void()>>>& list, const std::string& key,
                        std::function<void()> fn) {
    for (auto& [k, f] : list)
        if (k == key) return;  // attaching the same listener again has no further effect
    list.emplace_back(key, std::move(fn));
}

static void removeListener(std::vector<std::pair<std::string, std::function<void()>>>& list, const std::string& key) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& e) { return e.first == key; }), list.end());
}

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
        bool still = std::any_of(live.begin(), live.end(), [&](auto& e) { return e.first == key; });
        if (still) listener.second();
    }
}

static void collectPlaying(const ClipPtr& c, std::vector<ClipRef>& out) {
    if (c->isPlaying() && c->totalFrames() > 1) out.push_back(c);
    for (auto& k : c->children()) collectPlaying(k, out);
}

void Stage::frame() {
    if (!root_) return;
    std::vector<ClipRef> playing;
    collectPlaying(root_, playing);
    for (auto& ref : playing)
        if (ClipPtr c = ref.lock(); c && c->alive() && c->isPlaying()) c->advance();
    tweens_.step();
    runListeners(Listeners(frameListeners_), frameListeners_);
}

}  // namespace lh
