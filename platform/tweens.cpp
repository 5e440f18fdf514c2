/*
 * Keeps one move per clip and property in a map, and step() computes each value from the
 * scheduler's clock rather than by increments. Late frames therefore make a move coarser without
 * adding up to an error.
 */
#include "tweens.h"

#include <cmath>
#include <vector>

namespace lh {

double ease(Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
    // Fast first, then slowing: halfway in time gives 0.75 of the way. SineIn starts slowly and
    // gives about 0.29 there.
    case Ease::QuadOut: return -t * (t - 2);
    case Ease::SineIn: return 1 - std::cos(t * M_PI / 2);
    case Ease::Linear: return t;
    }
    return t;
}

static void setProp(Clip& c, TweenProperty p, double v) {
    if (p == TweenProperty::X) c.setX(v); else c.setY(v);
}

void Tweens::to(const ClipPtr& clip, TweenProperty prop, double value, std::int64_t durationMs, Ease e,
                std::function<void()> onComplete) {
    double from = prop == TweenProperty::X ? clip->x() : clip->y();
    tweens_[{clip.get(), prop}] =
        Tween{clip, prop, from, value, scheduler_.now(), std::max<std::int64_t>(durationMs, 0), e, std::move(onComplete), nextId_++};
}

void Tweens::cancel(const ClipPtr& clip, TweenProperty prop) { tweens_.erase({clip.get(), prop}); }

bool Tweens::running(const ClipPtr& clip, TweenProperty prop) const { return tweens_.count({clip.get(), prop}) > 0; }

void Tweens::step() {
    // Snapshot: completions may start or replace tweens.
    std::vector<std::pair<Key, std::uint64_t>> active;
    for (auto& [k, t] : tweens_) active.emplace_back(k, t.id);
    std::int64_t now = scheduler_.now();
    for (auto& [key, id] : active) {
        auto it = tweens_.find(key);
        // The id exposes a tween replaced by an earlier completion; the new one waits for the next
        // step.
        if (it == tweens_.end() || it->second.id != id) continue;
        Tween& t = it->second;
        ClipPtr clip = t.clip.lock();
        if (!clip || !clip->alive()) {
            tweens_.erase(it);
            continue;
        }
        // A zero duration counts as arrived, which avoids dividing by zero.
        double f = t.duration == 0 ? 1.0 : double(now - t.start) / double(t.duration);
        if (f >= 1.0) {
            setProp(*clip, t.prop, t.to);
            // The entry is erased before the callback runs, so a tween the callback starts on the
            // same property survives.
            auto done = std::move(t.onComplete);
            tweens_.erase(it);
            if (done) done();
        } else {
            setProp(*clip, t.prop, t.from + (t.to - t.from) * ease(t.ease, f));
        }
    }
}

}  // namespace lh
