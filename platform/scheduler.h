// One virtual millisecond clock for everything that waits: one-shot and repeating timers
// and the displayed frames. Nothing runs on its own: a backend (or a test) advances the clock,
// and every timer and frame that falls due runs in time order, ties in the order they were set.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace lh {

class Scheduler {
public:
    using TimerId = std::uint64_t;
    using Task = std::function<void()>;

    // The game's one frame rate: every animation and per-frame step advances once a frame.
    static constexpr int kFramesPerSecond = 30;

    Scheduler();

    std::int64_t now() const { return now_; }

    TimerId after(std::int64_t ms, Task task);
    TimerId every(std::int64_t ms, Task task);
    void cancel(TimerId id);
    bool pending(TimerId id) const;

    // What runs once per displayed frame (the stage sets this).
    void setFrameTask(Task task) { frameTask_ = std::move(task); }
    std::int64_t frameCount() const { return frames_; }
    // Time of the next displayed frame.
    std::int64_t nextFrameAt() const;

    // Runs everything due up to now + ms, then sets the clock there.
    void advance(std::int64_t ms);
    // Runs everything due up to the given time.
    void runUntil(std::int64_t t);
    // Time of the earliest timer or frame.
    std::int64_t nextDue() const;
    // Time of the earliest timer; -1 when none waits.
    std::int64_t nextTimerDue() const;
    // Time at which displayed frame n is shown.
    static std::int64_t frameTime(std::int64_t n) { return n * 1000 / kFramesPerSecond; }
    // Number of timers waiting (repeating ones included).
    size_t timerCount() const { return timers_.size(); }
    // The one-shot timers alone (a delayed step still to run), and when the earliest is due
    // (-1 when none waits).
    size_t oneShotCount() const;
    std::int64_t nextOneShotDue() const;

private:
    struct Timer {
        std::int64_t due;
        std::int64_t period;  // 0 for one-shot
        Task task;
    };
    using Key = std::pair<std::int64_t, std::uint64_t>;  // (due, sequence)
    bool runNextTimerBefore(std::int64_t limit);

    std::int64_t now_ = 0;
    std::int64_t frames_ = 0;
    std::uint64_t seq_ = 0;
    std::map<Key, TimerId> queue_;
    std::map<TimerId, std::pair<Key, Timer>> timers_;
    TimerId nextId_ = 1;
    Task frameTask_;
};

}  // namespace lh
