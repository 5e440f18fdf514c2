#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/draw_cover.h"

namespace lh {
namespace {

FillItem box(double x, double y, double w, double h, std::uint8_t alpha = 255) {
    return {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, Color{10, 20, 30, alpha}};
}

// A rectangle with its corners cut off at 45 degrees (an eight-sided panel).
FillItem cutCorners(double x, double y, double w, double h, double cut) {
    return {{{x + cut, y}, {x + w - cut, y}, {x + w, y + cut}, {x + w, y + h - cut}, {x + w - cut, y + h},
             {x + cut, y + h}, {x, y + h - cut}, {x, y + cut}},
            Color{10, 20, 30, 255}};
}

// The list in output pixels twice its units, 10 across; a cover must hide 1000 square pixels.
std::optional<Cover> coverOf(const DrawList& list) { return findCover(list, 10, 0, 2, 2, 2, 1000); }

TEST(DrawCover, TheLastOpaquePanelHidesItsInsideLessTheMargin) {
    DrawList list;
    list.add(box(0, 0, 400, 240));                        // the room
    list.add(box(20, 20, 100, 50));                       // a close-up's panel: 200 by 100 pixels
    list.add(box(30, 30, 10, 10));                        // something on it, too small to count
    std::optional<Cover> c = coverOf(list);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->item, 1u);
    EXPECT_DOUBLE_EQ(c->inside.x, 52);  // 10 + 2 * 20, two pixels in
    EXPECT_DOUBLE_EQ(c->inside.y, 42);
    EXPECT_DOUBLE_EQ(c->inside.w, 196);
    EXPECT_DOUBLE_EQ(c->inside.h, 96);
}

TEST(DrawCover, WhatDoesNotPaintAloneHidesNothing) {
    struct Case {
        const char* what;
        DrawList list;
    };
    DrawList seeThrough, glowing, concave, small;
    seeThrough.add(box(0, 0, 100, 100, 254));
    glowing.add(BeginGlowItem{});
    glowing.add(box(0, 0, 100, 100));
    glowing.add(EndGlowItem{});
    concave.add(FillItem{{{0, 0}, {100, 0}, {100, 100}, {50, 10}, {0, 100}}, Color{0, 0, 0, 255}});
    small.add(box(0, 0, 10, 10));
    for (const Case& c : {Case{"see-through", seeThrough}, Case{"in a glow", glowing}, Case{"hollowed", concave},
                          Case{"too small", small}})
        EXPECT_FALSE(coverOf(c.list)) << c.what;
    // Half an item's alpha on a colour drawn at full strength is see-through too.
    DrawList half;
    half.add(box(0, 0, 100, 100));
    std::get<FillItem>(half.items[0]).alpha = 0.5;
    EXPECT_FALSE(coverOf(half));
}

TEST(DrawCover, APanelWithCutCornersHidesARectangleWithinThemAndItsClip) {
    DrawList list;
    list.add(cutCorners(0, 0, 200, 100, 20));
    std::optional<Cover> c = coverOf(list);
    ASSERT_TRUE(c);
    const std::vector<Point>& pts = std::get<FillItem>(list.items[0]).points;
    // Every corner of the rectangle lies inside the outline (in list units).
    for (Point p : {Point{c->inside.x, c->inside.y}, Point{c->inside.right(), c->inside.y},
                    Point{c->inside.x, c->inside.bottom()}, Point{c->inside.right(), c->inside.bottom()}}) {
        Point u{(p.x - 10) / 2, p.y / 2};
        for (size_t i = 0; i < pts.size(); ++i) {
            const Point& a = pts[i];
            const Point& b = pts[(i + 1) % pts.size()];
            EXPECT_GE((b.x - a.x) * (u.y - a.y) - (b.y - a.y) * (u.x - a.x), 0) << p.x << "," << p.y;
        }
    }
    EXPECT_GT(c->inside.w * c->inside.h, 0.5 * 400 * 200);

    DrawList clipped;
    clipped.add(PushClipItem{Rect{0, 0, 60.3, 240}});
    clipped.add(box(0, 0, 400, 240));
    clipped.add(PopClipItem{});
    c = coverOf(clipped);
    ASSERT_TRUE(c);
    EXPECT_LE(c->inside.right(), 10 + 2 * 60.3) << "not past the clip's edge";
}

}  // namespace
}  // namespace lh
