#include <gtest/gtest.h>

#include "platform/draw_changes.h"

namespace lh {
namespace {

FillItem square(double x, double y) { return {{{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}}, Color{0, 0, 0, 255}}; }

// A room: a layer of clip `room` with two child layers, a wall and a flame (symbols 100, 200 and
// 300). The flame's place is its change count, and so its room's.
DrawList room(std::uint64_t roomClip, std::uint64_t wallClip, std::uint64_t flameClip, double flameX) {
    DrawList list;
    auto moved = static_cast<std::uint64_t>(flameX);
    list.layers.push_back({LayerKey{roomClip, moved, {}, 1, {}, false, 100}, 0, 3});
    list.add(square(0, 0));
    list.layers.push_back({LayerKey{wallClip, 1, {}, 1, {}, false, 200}, 1, 2});
    list.add(square(20, 0));
    list.layers.push_back({LayerKey{flameClip, moved, {}, 1, {}, false, 300}, 2, 3});
    list.add(square(flameX, 0));
    return list;
}

TEST(DrawChanges, ARoomMadeAgainFromItsSymbolsChangesOnlyWhatItDrawsDifferently) {
    // The same clips: only the flame moved.
    DrawChanges same = drawChanges(room(1, 2, 3, 40), room(1, 2, 3, 45));
    ASSERT_EQ(same.after.size(), 1u);
    EXPECT_EQ(same.after[0], DrawChanges::Range(2, 3));
    // Made again (new clips of the same symbols): still only the flame.
    DrawChanges again = drawChanges(room(1, 2, 3, 40), room(7, 8, 9, 45));
    ASSERT_EQ(again.after.size(), 1u);
    EXPECT_EQ(again.after[0], DrawChanges::Range(2, 3));
    ASSERT_EQ(again.before.size(), 1u);
    EXPECT_EQ(again.before[0], DrawChanges::Range(2, 3));
    // Made again and drawing the same: nothing.
    EXPECT_TRUE(drawChanges(room(1, 2, 3, 40), room(7, 8, 9, 40)).none());
    // Another room (other symbols) changes everything.
    DrawList other = room(7, 8, 9, 40);
    for (Layer& l : other.layers) l.key.symbol += 1000;
    DrawChanges all = drawChanges(room(1, 2, 3, 40), other);
    ASSERT_EQ(all.after.size(), 1u);
    EXPECT_EQ(all.after[0], DrawChanges::Range(0, 3));
}

}  // namespace
}  // namespace lh
