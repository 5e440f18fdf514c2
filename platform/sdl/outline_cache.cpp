#include "outline_cache.h"

#include <bit>
#include <cstring>

namespace lh::render {

namespace {

std::uint64_t mix(std::uint64_t h, double v) {
    h = (h ^ std::bit_cast<std::uint64_t>(v)) * 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 29);
}

bool sameBits(const void* a, const void* b, size_t bytes) { return std::memcmp(a, b, bytes) == 0; }

template <class T>
size_t heldBytes(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

}  // namespace

const Outline& OutlineCache::fill(const std::vector<Point>& pts, const ToOutput& place) {
    return find(Kind::Fill, pts, place);
}

const Outline& OutlineCache::stroke(const std::vector<Point>& pts, bool closed, const ToOutput& place) {
    return find(closed ? Kind::ClosedStroke : Kind::OpenStroke, pts, place);
}

void OutlineCache::setKeeping(bool on) {
    keeping_ = on;
    if (on) return;
    slots_.clear();
    free_.clear();
    byHash_.clear();
    bytes_ = 0;
    hand_ = 0;
}

const Outline& OutlineCache::find(Kind kind, const std::vector<Point>& pts, const ToOutput& place) {
    if (!keeping_) {
        ++made_;
        if (kind == Kind::Fill) makeFillOutline(once_, pts, &place);
        else makeStrokeOutline(once_, pts, kind == Kind::ClosedStroke, &place);
        return once_;
    }
    std::uint64_t h = static_cast<std::uint64_t>(kind) + 1;
    h = mix(mix(mix(mix(h, place.left), place.top), place.sx), place.sy);
    for (const Point& p : pts) h = mix(mix(h, p.x), p.y);

    size_t at;
    auto it = byHash_.find(h);
    if (it == byHash_.end()) {
        // The first sight of an outline is made where the last one was and not kept: a room
        // shown for the first time fills the cache only with what it draws again.
        std::uint64_t& seen = seen_[h & (kSeen - 1)];
        if (seen != h) {
            seen = h;
            ++made_;
            if (kind == Kind::Fill) makeFillOutline(once_, pts, &place);
            else makeStrokeOutline(once_, pts, kind == Kind::ClosedStroke, &place);
            return once_;
        }
    }
    if (it != byHash_.end()) {
        at = it->second;
        Slot& s = slots_[at];
        if (s.kind == kind && sameBits(&s.place, &place, sizeof place) && s.source.size() == pts.size() &&
            sameBits(s.source.data(), pts.data(), pts.size() * sizeof(Point))) {
            s.found = true;
            return s.outline;
        }
        bytes_ -= s.bytes;  // another making under the same hash: this one takes its slot
    } else {
        at = slotFor();
        byHash_.emplace(h, at);
    }

    Slot& s = slots_[at];
    s.hash = h;
    s.kind = kind;
    s.live = true;
    s.found = false;
    s.place = place;
    s.source.assign(pts.begin(), pts.end());
    if (kind == Kind::Fill) makeFillOutline(s.outline, pts, &place);
    else makeStrokeOutline(s.outline, pts, kind == Kind::ClosedStroke, &place);
    s.bytes = sizeof(Slot) + 4 * sizeof(void*) + heldBytes(s.source) + heldBytes(s.outline.points) +
              heldBytes(s.outline.offsets) + heldBytes(s.outline.triangles);
    bytes_ += s.bytes;
    ++made_;
    // Still over the bound (the new outline is larger than the one it took the place of):
    // outlines not found again lately go, memory and all.
    while (bytes_ > mostBytes_ && byHash_.size() > 1) {
        size_t victim = sweep(at);
        drop(victim, true);
        free_.push_back(victim);
    }
    return s.outline;
}

size_t OutlineCache::slotFor() {
    if (!free_.empty()) {
        size_t at = free_.back();
        free_.pop_back();
        return at;
    }
    if (bytes_ < mostBytes_ || byHash_.empty()) {
        slots_.emplace_back();
        return slots_.size() - 1;
    }
    size_t at = sweep(slots_.size());
    drop(at, false);
    return at;
}

size_t OutlineCache::sweep(size_t keep) {
    for (;;) {
        if (hand_ >= slots_.size()) hand_ = 0;
        size_t at = hand_++;
        Slot& s = slots_[at];
        if (!s.live || at == keep) continue;
        if (s.found) {
            s.found = false;  // a second chance: gone when the sweep comes round again
            continue;
        }
        return at;
    }
}

void OutlineCache::drop(size_t at, bool release) {
    Slot& s = slots_[at];
    if (s.live) {
        byHash_.erase(s.hash);
        s.live = false;
    }
    bytes_ -= s.bytes;
    s.bytes = 0;
    if (release) {
        s.source = {};
        s.outline = {};
    }
}

}  // namespace lh::render
