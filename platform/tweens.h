// Moves of a clip's x or y to a value over a time, advanced once per displayed frame.
// A new tween of the same property of the same clip replaces the running one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "clip.h"
#include "scheduler.h"

namespace lh {

enum class Ease { QuadOut, SineIn, Linear };
enum class TweenProperty { X, Y };

double ease(Ease e, double t);

class Tweens {
public:
    explicit Tweens(Scheduler& scheduler) : scheduler_(scheduler) {}

    // Starts (or restarts) a tween; onComplete runs once the value has arrived.
    void to(const ClipPtr& clip, TweenProperty prop, double value, std::int64_t durationMs,
            Ease e = Ease::QuadOut, std::function<void()> onComplete = {});
    void cancel(const ClipPtr& clip, TweenProperty prop);
    bool running(const ClipPtr& clip, TweenProperty prop) const;
    bool any() const { return !tweens_.empty(); }
    // One displayed frame passed.
    void step();

private:
    struct Tween {
        ClipRef clip;
        TweenProperty prop;
        double from, to;
        std::int64_t start, duration;
        Ease ease;
        std::function<void()> onComplete;
        std::uint64_t id;
    };
    using Key = std::pair<const Clip*, TweenProperty>;
    Scheduler& scheduler_;
    std::map<Key, Tween> tweens_;
    std::uint64_t nextId_ = 1;
};

}  // namespace lh
