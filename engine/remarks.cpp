// Remarks: what a room view draws that opens nothing (a note on the desk, a window, a rug)
// still answers a tap, with a caption of its own. A room clip's children say1, say2 ... are
// such things: frame 1 the nearly clear pad a finger taps, frame 2 the pad with the caption
// `line` beside it, shown for a while. The caption lets taps through to what lies under it.
#include "level_engine.h"

#include "handler_keys.h"

#include <string>

namespace lh {

namespace {
constexpr std::int64_t kRemarkShownMs = 2600;
}  // namespace

void LevelEngine::wireRemarks(const ClipPtr& room) {
    if (!room) return;
    for (int i = 1;; ++i) {
        auto remark = room->child("say" + std::to_string(i));
        if (!remark) break;
        remark->gotoAndStop(1);
        ClipRef ref = remark;
        wire(remark, handler_keys::kRemark, [this, ref] {
            if (auto c = ref.lock(); c && c->alive()) showRemark(c);
        });
    }
}

void LevelEngine::showRemark(const ClipPtr& remark) {
    if (auto shown = shownRemark.lock(); shown && shown != remark && shown->alive()) shown->gotoAndStop(1);
    shownRemark = remark;
    remark->gotoAndStop(2);
    if (auto line = remark->child("line")) line->setInputEnabled(false);
    if (remarkTimer) scheduler_.cancel(remarkTimer);
    ClipRef ref = remark;
    remarkTimer = scheduler_.after(kRemarkShownMs, guard([this, ref] {
        remarkTimer = 0;
        if (auto c = ref.lock(); c && c->alive()) c->gotoAndStop(1);
    }));
}

}  // namespace lh
