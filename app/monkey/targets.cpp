#include "targets.h"

namespace lh::monkey {

namespace {

// Whether the pointer can get to `clip`: every input switch on its way up is on, up to the
// dialog that is up, or the root when none is.
bool switchedOn(const Clip& clip, const Clip* modal) {
    for (const Clip* c = &clip; c; c = c->parent()) {
        if (!c->inputEnabled()) return false;
        if (c == modal) return true;
    }
    return !modal;
}

void collect(const Stage& stage, const ClipPtr& clip, PointerEvent e, const char* name, const Clip* modal,
             std::vector<ClipPtr>& out) {
    if (!clip || !clip->visible()) return;
    if ((name ? clip->name() == name : clip->answers(e)) && switchedOn(*clip, modal)) {
        Point p = centre(*clip);
        if (p.x >= 0 && p.x < 800 && p.y >= 0 && p.y < 480 && (name || stage.targetAt(p, e) == clip)) out.push_back(clip);
    }
    for (const auto& child : clip->children()) collect(stage, child, e, name, modal, out);
}

}  // namespace

Point centre(const Clip& c) {
    Rect r = c.stageBounds();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

std::vector<ClipPtr> reachable(const Stage& stage, PointerEvent e, const char* name) {
    std::vector<ClipPtr> out;
    const ClipPtr modal = stage.activeModal();
    collect(stage, stage.root(), e, name, modal.get(), out);
    return out;
}

}  // namespace lh::monkey
