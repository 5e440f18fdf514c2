/*
 * Keeps the timers in two maps: a queue ordered by due time and sequence number, and a table by id
 * that holds each task with its queue key. Setting, cancelling and running a timer update both, so
 * that a queued key has its timer. runUntil drives it all: it runs the due timers one at a time,
 * moving the clock to each, and runs a frame once no timer due by then is left.
 */
#include "scheduler.h"

namespace lh {

Scheduler::Scheduler() = default;

Scheduler::TimerId Scheduler::after(std::int64_t ms, Task task) {
    TimerId id = nextId_++;
    Key key{now_ + std::max<std::int64_t>(ms, 0), seq_++};
    queue_[key] = id;
    timers_[id] = {key, Timer{key.first, 0, std::move(task)}};
    return id;
}

Scheduler::TimerId Scheduler::every(std::int64_t ms, Task task) {
    TimerId id = nextId_++;
    // A stored period of 0 marks a one-shot timer, so a repeating one gets at least 1 ms.
    std::int64_t period = std::max<std::int64_t>(ms, 1);
    Key key{now_ + period, seq_++};
    queue_[key] = id;
    timers_[id] = {key, Timer{key.first, period, std::move(task)}};
    return id;
}

void Scheduler::cancel(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    queue_.erase(it->second.first);
    timers_.erase(it);
}

bool Scheduler::pending(TimerId id) const { return timers_.count(id) > 0; }

std::int64_t Scheduler::nextFrameAt() const {
    // Frame n is shown at floor(n * 1000 / fps) ms, so frames never drift.
    return frameTime(frames_ + 1);
}

std::int64_t Scheduler::nextDue() const {
    std::int64_t t = nextFrameAt();
    if (!queue_.empty()) t = std::min(t, queue_.begin()->first.first);
    return t;
}

std::int64_t Scheduler::nextTimerDue() const { return queue_.empty() ? -1 : queue_.begin()->first.first; }

size_t Scheduler::oneShotCount() const {
    size_t n = 0;
    for (const auto& [id, entry] : timers_) n += entry.second.period == 0;
    return n;
}

std::int64_t Scheduler::nextOneShotDue() const {
    for (const auto& [key, id] : queue_)
        if (timers_.at(id).second.period == 0) return key.first;
    return -1;
}

bool Scheduler::runNextTimerBefore(std::int64_t limit) {
    if (queue_.empty()) return false;
    auto first = queue_.begin();
    if (first->first.first > limit) return false;
    TimerId id = first->second;
    queue_.erase(first);
    auto it = timers_.find(id);
    now_ = std::max(now_, it->second.second.due);
    // The task is copied and both maps are settled before the call, since the task may cancel its
    // own timer or set others.
    Task task = it->second.second.task;
    if (it->second.second.period > 0) {
        Timer& t = it->second.second;
        // Counted from the due time, not from the clock, so a late run does not shift the later
        // ones.
        t.due += t.period;
        Key key{t.due, seq_++};
        it->second.first = key;
        queue_[key] = id;
    } else {
        timers_.erase(it);
    }
    task();
    return true;
}

void Scheduler::runUntil(std::int64_t t) {
    while (true) {
        std::int64_t frameAt = nextFrameAt();
        // Timers due before (or at) the next frame run first; then the frame, if due.
        std::int64_t limit = std::min(t, frameAt);
        // One timer a pass: its task may have set or cancelled others, so the queue is read
        // afresh.
        if (runNextTimerBefore(limit)) continue;
        if (frameAt > t) break;
        now_ = frameAt;
        ++frames_;
        if (frameTask_) frameTask_();
    }
    now_ = std::max(now_, t);
}

void Scheduler::advance(std::int64_t ms) { runUntil(now_ + ms); }

}  // namespace lh
