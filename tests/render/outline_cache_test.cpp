#include "platform/sdl/outline_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace lh::render {
namespace {

template <class T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The outline a cache gave, against one made afresh from the same points.
void expectMadeAfresh(const Outline& got, bool fill, const std::vector<Point>& pts, bool closed,
                      const ToOutput& place, const std::string& what) {
    Outline fresh;
    if (fill) makeFillOutline(fresh, pts, &place);
    else makeStrokeOutline(fresh, pts, closed, &place);
    EXPECT_TRUE(sameBits(got.points, fresh.points)) << what;
    EXPECT_TRUE(sameBits(got.offsets, fresh.offsets)) << what;
    EXPECT_TRUE(sameBits(got.triangles, fresh.triangles)) << what;
    EXPECT_EQ(got.closed, fresh.closed) << what;
}

std::vector<Point> star(double cx, double cy, int points) {
    std::vector<Point> out;
    for (int i = 0; i < 2 * points; ++i) {
        double r = i % 2 ? 12 : 30, a = i * M_PI / points;
        out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return out;
}

// A shape asked for again after one that differs from it in one thing only, over and over
// (seen once, then kept, then found): each time the outline of exactly what was asked for.
TEST(OutlineCache, GivesTheOutlineOfExactlyWhatWasAskedFor) {
    const std::vector<Point> base = star(40, 40, 5);
    const ToOutput at{10, 20, 1.5, 1.5};
    struct Case {
        const char* name;
        std::vector<Point> points;
        ToOutput place;
        bool fill = true;
        bool closed = true;
    };
    std::vector<Point> nudged = base, fewer = base, reversed(base.rbegin(), base.rend());
    nudged[3].x = std::nextafter(nudged[3].x, 1e9);
    fewer.pop_back();
    std::vector<Case> cases = {
        {"a point moved by the least amount", nudged, at},
        {"a point fewer", fewer, at},
        {"the points the other way round", reversed, at},
        {"placed a pixel across", base, ToOutput{11, 20, 1.5, 1.5}},
        {"drawn larger", base, ToOutput{10, 20, 2, 1.5}},
        {"stroked round", base, at, false, true},
        {"stroked open", base, at, false, false},
    };
    OutlineCache cache;
    for (const Case& c : cases) {
        for (int round = 0; round < 3; ++round) {
            std::string when = std::string(c.name) + ", round " + std::to_string(round);
            expectMadeAfresh(cache.fill(base, at), true, base, true, at, "the shape before " + when);
            const Outline& got = c.fill ? cache.fill(c.points, c.place) : cache.stroke(c.points, c.closed, c.place);
            expectMadeAfresh(got, c.fill, c.points, c.closed, c.place, when);
        }
    }
    EXPECT_EQ(cache.made(), 2 + 2 * cases.size()) << "each making seen once, then kept and found again";
}

// A cache far too small for what passes through it stays within its bound, and outlines it let
// go come back as they were made the first time.
TEST(OutlineCache, StaysWithinItsBoundAndWhatItDroppedComesBackRight) {
    const size_t bound = 64 * 1024;
    OutlineCache cache(bound);
    const ToOutput at{0, 0, 1, 1};
    auto shape = [](int k) { return star(k, 2 * k, 3 + k % 40); };  // sizes from 6 to 84 points
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < 400; ++k) {
            std::vector<Point> pts = shape(k);
            cache.fill(pts, at);  // seen once, then kept
            expectMadeAfresh(cache.fill(pts, at), true, pts, true, at, "shape " + std::to_string(k));
            ASSERT_LE(cache.bytes(), bound) << "after shape " << k;
        }
    }
    EXPECT_LT(cache.size(), 400u) << "the shapes do not all fit";
    EXPECT_GT(cache.size(), 10u);
    // One larger than the whole bound is still given, and the cache holds no more than it.
    std::vector<Point> huge = star(0, 0, 2000);
    cache.stroke(huge, true, at);
    expectMadeAfresh(cache.stroke(huge, true, at), false, huge, true, at, "a shape larger than the bound");
    EXPECT_EQ(cache.size(), 1u);
    expectMadeAfresh(cache.fill(shape(0), at), true, shape(0), true, at, "the first shape after it");
}

}  // namespace
}  // namespace lh::render
