/*
 * Shows one caption at a time: a tap puts the remark shown before back to its pad, shows the new
 * one and restarts the single timer that hides it.
 */
#include "remarks.h"

#include <string>

#include "handler_keys.h"
#include "level_context.h"
#include "level_parts.h"

namespace lh {

namespace {
constexpr std::int64_t kRemarkShownMs = 2600;
}  // namespace

void Remarks::wire(const ClipPtr& room) {
    if (!room) return;
    // The names must run on without a gap, since the first missing number ends the search: with
    // say1 and say3, only say1 is armed.
    for (int i = 1;; ++i) {
        auto remark = room->child("say" + std::to_string(i));
        if (!remark) break;
        remark->gotoAndStop(1);
        ClipRef ref = remark;
        parts_.level.wire(remark, handler_keys::kRemark, [this, ref] {
            if (auto c = ref.lock(); c && c->alive()) show(c);
        });
    }
}

void Remarks::show(const ClipPtr& remark) {
    if (auto shown = shown_.lock(); shown && shown != remark && shown->alive()) shown->gotoAndStop(1);
    shown_ = remark;
    remark->gotoAndStop(2);
    if (auto line = remark->child("line")) line->setInputEnabled(false);
    Scheduler& clock = parts_.level.scheduler();
    // Left running, the first tap's timer would hide the caption early when the same remark is
    // tapped twice.
    if (timer_) clock.cancel(timer_);
    ClipRef ref = remark;
    timer_ = clock.after(kRemarkShownMs, parts_.level.guard([this, ref] {
        timer_ = 0;
        if (auto c = ref.lock(); c && c->alive()) c->gotoAndStop(1);
    }));
}

void Remarks::stopTimer() {
    if (timer_) parts_.level.scheduler().cancel(timer_);
    timer_ = 0;
}

}  // namespace lh
