// What changed between two frames' draw lists, found through their layers (see draw_list.h):
// a layer whose key is the same in both frames is passed over whole; one whose key changed is
// looked into: its own items are compared one by one and its child layers matched by clip, down
// to the items that differ. Layers that came or went count whole.
//
// The answer is item ranges of each list: a backend draws again the area the old ranges
// covered (what must go) and the area the new ones cover (what must come), and nothing else.
#pragma once

#include <cstddef>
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

}  // namespace lh
