// The outlines of the shapes drawn lately, made ready for their triangles (see mesh.h) and
// kept from frame to frame. A room drawn again, a shape drawn once more inside its glow or
// in each rectangle of a frame redrawn in parts, or a shape fading in or out (the same points
// in another colour) costs its vertices only, not its offsets and triangles again.
//
// An outline is found by exactly what makes it: the kind (a fill, or a stroke open or closed),
// the placement's offset and scale, and every coordinate of its points, bit for bit. A shape
// moved or reshaped by the smallest amount, or drawn at another scale, makes an outline of its
// own, so an outline found is always the one that would be made again; nothing refers to the
// art, which may come and go under the same addresses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "mesh.h"

namespace lh::render {

class OutlineCache {
public:
    // The outlines kept take no more than `mostBytes` (their points, offsets and triangles, and
    // the points they were made from); past that, outlines not found again lately make room.
    static constexpr size_t kMostBytes = 16u << 20;
    explicit OutlineCache(size_t mostBytes = kMostBytes) : mostBytes_(mostBytes) {}

    // The outline of a filled shape with the points (a draw list's), placed on the output.
    // Valid until the next call.
    const Outline& fill(const std::vector<Point>& pts, const ToOutput& place);
    // The outline of a stroke along the points.
    const Outline& stroke(const std::vector<Point>& pts, bool closed, const ToOutput& place);

    // Off, nothing is kept: every outline is made again, and those kept are dropped.
    void setKeeping(bool on);

    size_t size() const { return byHash_.size(); }
    size_t bytes() const { return bytes_; }
    // Outlines made since the cache was made (those found again not counted).
    std::uint64_t made() const { return made_; }

private:
    enum class Kind : std::uint8_t { Fill, OpenStroke, ClosedStroke };
    struct Slot {
        std::uint64_t hash = 0;
        Kind kind = Kind::Fill;
        bool live = false;   // holds an outline
        bool found = false;  // found again since the sweep last passed
        ToOutput place;
        std::vector<Point> source;
        Outline outline;
        size_t bytes = 0;
    };
    const Outline& find(Kind kind, const std::vector<Point>& pts, const ToOutput& place);
    // A slot for a new outline: a free one, a new one while the bound allows, or else the one
    // the sweep comes to (its outline dropped, its memory kept for the new one).
    size_t slotFor();
    // The next slot holding an outline (other than slot `keep`) not found again since the
    // sweep last passed it; those found again are passed over once.
    size_t sweep(size_t keep);
    // The slot's outline forgotten; with release, its memory given back too.
    void drop(size_t slot, bool release);

    size_t mostBytes_;
    bool keeping_ = true;
    size_t bytes_ = 0;
    std::uint64_t made_ = 0;
    std::deque<Slot> slots_;
    std::vector<size_t> free_;
    size_t hand_ = 0;  // where the sweep goes on
    // The hashes of outlines seen once and not kept, each in the place its low bits give.
    static constexpr size_t kSeen = size_t{1} << 14;
    std::vector<std::uint64_t> seen_ = std::vector<std::uint64_t>(kSeen, 0);
    Outline once_;  // the last outline seen once
    // Each outline's slot by a hash of what makes it; of two makings with the same hash the
    // later takes the slot.
    std::unordered_map<std::uint64_t, size_t> byHash_;
};

}  // namespace lh::render
