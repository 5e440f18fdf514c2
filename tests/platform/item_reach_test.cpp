/*
 * Checks how far each item of a draw list can reach on the output, given nested glows and clip
 * rectangles. A stand-alone measure supplies scale, offset and simple paint and glow sizes, so the
 * expected rectangles can be worked out by hand. The results are matched to the list by index,
 * including entries for items that draw nothing.
 */
#include <gtest/gtest.h>

#include "platform/draw_changes.h"

namespace lh {
namespace {

// Points 0 and 2 are opposite corners; the paint measure below relies on that order.
FillItem square(double x, double y, double side) { return {{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, {}}; }

Glow glowOf(double blur) {
    Glow g;
    g.blurX = g.blurY = blur;
    return g;
}

// Output pixels are twice the list's units, 10 across and 20 down; a fill reaches its points'
// box and a glow as far as its blur.
ReachMeasure twiceMoved() {
    // Offset and scale must be set before the paint function is made, because it captures a copy
    // of the measure. Later changes, such as a clip set by a test, do not reach that copy.
    ReachMeasure m;
    m.x = 10;
    m.y = 20;
    m.sx = m.sy = 2;
    m.paint = [m](const DrawItem& item) {
        const auto* f = std::get_if<FillItem>(&item);
        if (!f) return Rect{};
        Rect r{m.x + f->points[0].x * m.sx, m.y + f->points[0].y * m.sy, 0, 0};
        r.w = (f->points[2].x - f->points[0].x) * m.sx;
        r.h = (f->points[2].y - f->points[0].y) * m.sy;
        return r;
    };
    m.glow = [](const Glow& g) { return g.blurX; };
    return m;
}

void expectRect(const Rect& r, Rect want, const char* what) {
    EXPECT_DOUBLE_EQ(r.x, want.x) << what;
    EXPECT_DOUBLE_EQ(r.y, want.y) << what;
    EXPECT_DOUBLE_EQ(r.w, want.w) << what;
    EXPECT_DOUBLE_EQ(r.h, want.h) << what;
}

TEST(ItemReach, GlowsWidenTheirGroupAndClipRectanglesCutWhatIsInThem) {
    DrawList list;
    list.items = {PushClipItem{{0, 0, 20, 20}},  // output 9,19 .. 51,61 with the pixel more each way
                  BeginGlowItem{glowOf(3)},
                  square(2, 2, 4),     // 14,24 8x8, widened by 3 to 11,21 14x14
                  BeginGlowItem{glowOf(5)},
                  square(15, 15, 10),  // 40,50 20x20, widened by 8 to 32,42 36x36, cut at 51,61
                  EndGlowItem{},
                  EndGlowItem{},
                  PopClipItem{},
                  square(30, 0, 2)};  // after the clip: uncut
    std::vector<Rect> reach = itemReach(list, twiceMoved());
    ASSERT_EQ(reach.size(), list.size());
    for (size_t i : {0u, 5u, 6u, 7u}) EXPECT_TRUE(reach[i].empty()) << "item " << i << " draws nothing itself";
    expectRect(reach[2], {11, 21, 14, 14}, "a fill in a glow");
    expectRect(reach[4], {32, 42, 19, 19}, "a fill in two glows, cut by the clip");
    expectRect(reach[3], reach[4], "the inner glow covers its group");
    // The union of 11,21 to 25,35 and the cut 32,42 to 51,61, giving 40 each way.
    expectRect(reach[1], {11, 21, 40, 40}, "the outer glow covers both fills");
    expectRect(reach[8], {70, 20, 4, 4}, "a fill after the clip");
}

TEST(ItemReach, NothingLeavesThePlacementsClipNotEvenAfterAnUnmatchedEnd) {
    DrawList list;
    list.items = {square(0, 0, 10), PopClipItem{}, square(0, 0, 10), PushClipItem{{100, 100, 5, 5}}, square(0, 0, 10)};
    ReachMeasure m = twiceMoved();
    // The fill covers 10,20 to 30,40 on the output and so encloses this clip, which comes back
    // exactly, without the extra pixel.
    m.clip = Rect{15, 25, 5, 5};
    std::vector<Rect> reach = itemReach(list, m);
    expectRect(reach[0], {15, 25, 5, 5}, "cut to the placement's clip");
    expectRect(reach[2], {15, 25, 5, 5}, "an unmatched clip end keeps the placement's clip");
    // The pushed rectangle starts near 210,220 on the output, far from the placement's clip.
    EXPECT_TRUE(reach[4].empty()) << "a clip rectangle apart from the placement's leaves nothing";
}

}  // namespace
}  // namespace lh
