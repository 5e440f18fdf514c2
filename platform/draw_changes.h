// What changed between two frames' draw lists, found through their layers (see draw_list.h):
// a layer whose key is the same in both frames is passed over whole; one whose key changed is
// looked into: its own items are compared one by one and its child layers matched by clip (a
// clip made again, with none left to match it, by its symbol), down to the items that differ.
// Layers that came or went count whole.
//
// The answer is item ranges of each list: a backend draws again the area the old ranges
// covered (what must go) and the area the new ones cover (what must come), and nothing else;
// the area of an item is its reach (below), which each backend measures in its own pixels.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "draw_list.h"

namespace lh {

struct DrawChanges {
    using Range = std::pair<size_t, size_t>;  // items [first, second)
    std::vector<Range> before;                // in the older list
    std::vector<Range> after;                 // in the newer list
    bool none() const { return before.empty() && after.empty(); }
};

DrawChanges drawChanges(const DrawList& before, const DrawList& after);

// How a backend measures a list on its output: the list's units scaled by (sx, sy) and moved
// to (x, y), nothing reaching outside `clip` when there is one; `paint` says where a fill, a
// stroke or a text can leave paint (output pixels, empty for nowhere), `glow` how far a glow
// spreads past what it is drawn round.
struct ReachMeasure {
    double x = 0, y = 0, sx = 1, sy = 1;
    std::optional<Rect> clip;
    std::function<Rect(const DrawItem&)> paint;
    std::function<double(const Glow&)> glow;
};

// The reach of every item of the list: its paint widened by the glows it is in and cut to the
// clip rectangles it is drawn in. Empty for items that draw nothing themselves (clip
// rectangles, a glow's end); a glow's start reaches over its whole group.
std::vector<Rect> itemReach(const DrawList& list, const ReachMeasure& measure);
// The same, measuring only what changed: `changes` are drawChanges(before, list) and
// `reachBefore` the reach of `before`, measured the same way. An item outside the changes is
// its partner in `before`, drawn in the same clip rectangles and glows, so it reaches where
// that did; only the changed items are measured (and a glow's start, round its group).
std::vector<Rect> itemReach(const DrawList& list, const ReachMeasure& measure, const DrawChanges& changes,
                            const std::vector<Rect>& reachBefore);

}  // namespace lh
