/*
 * Checks the triangle meshes made for fills, strokes and glow bands by measuring their vertices
 * and indices. Triangulation is tested by sampling: a grid of points is held against both the
 * triangles and the polygon, so the tests do not depend on how a polygon is cut up. The tests of
 * the other meshes use lines and squares whose corners, widths and index counts can be worked out
 * by hand.
 */
#include "platform/sdl/mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/shape_geometry.h"

namespace lh::render {
namespace {

// Twice the signed area of the triangle: the sign tells on which side of the line from a to b the
// point c lies, and 0 means on it. (0, 0), (20, 0), (20, 20) gives 400.
double area2(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Works for either winding: the point is outside only when the three signs disagree. A point on an
// edge counts as inside, so it would count for both triangles that share the edge.
bool inside(Point p, Point a, Point b, Point c) {
    double d1 = area2(a, b, p), d2 = area2(b, c, p), d3 = area2(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

struct PolygonCase {
    const char* name;
    std::vector<Point> points;
};

std::vector<PolygonCase> polygons() {
    std::vector<Point> star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, at radius 30 and 12 in turn, so every other corner is a
        // notch. Around (40, 40) the star stays between 10 and 70, within the sampled area.
        double r = i % 2 ? 12 : 30, a = i * M_PI / 5;
        star.push_back({40 + r * std::cos(a), 40 + r * std::sin(a)});
    }
    return {
        {"square", {{0, 0}, {20, 0}, {20, 20}, {0, 20}}},
        {"square the other way round", {{0, 0}, {0, 20}, {20, 20}, {20, 0}}},
        {"L shape", {{0, 0}, {10, 0}, {10, 30}, {30, 30}, {30, 40}, {0, 40}}},
        {"star", star},
        {"comb with straight runs", {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10},
                                     {10, 30}, {0, 30}}},
        {"closing point repeated", {{0, 0}, {25, 5}, {10, 10}, {25, 15}, {0, 20}, {0, 0}}},
    };
}

// Every point of a fine grid is covered by exactly as many triangles as the polygon covers it (0 or 1).
TEST(Triangulate, CoversEachPolygonExactlyOnce) {
    for (const auto& c : polygons()) {
        // The indices from triangulate refer to the cleaned outline, which may have fewer points
        // than the case, so corners must be looked up in pts.
        std::vector<Point> pts = cleanOutline(c.points);
        std::vector<int> tris = triangulate(pts);
        ASSERT_EQ(tris.size() % 3, 0u) << c.name;
        int wrong = 0;
        // The fractions keep the samples off lines such as x = 10 or y = 20, where a point on an
        // edge shared by two triangles would be counted twice.
        for (double y = -5.13; y < 80; y += 0.77)
            for (double x = -5.29; x < 80; x += 0.73) {
                int covering = 0;
                for (size_t t = 0; t < tris.size(); t += 3)
                    covering += inside({x, y}, pts[tris[t]], pts[tris[t + 1]], pts[tris[t + 2]]);
                // A count of 0 inside the polygon is a gap, 2 an overlap, and 1 outside it a
                // triangle that sticks out.
                if (covering != (polygonContains(pts, {x, y}) ? 1 : 0)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(Triangulate, OutlineCrossingItselfStillGivesTrianglesInRange) {
    // The first and third sides cross at (10, 10). No exact cover is asked for here, only indices
    // that stay within the four points.
    std::vector<Point> bowTie{{0, 0}, {20, 20}, {20, 0}, {0, 20}};
    std::vector<int> tris = triangulate(bowTie);
    EXPECT_FALSE(tris.empty());
    for (int i : tris) EXPECT_TRUE(i >= 0 && i < 4);
    EXPECT_TRUE(triangulate({{0, 0}, {5, 5}}).empty());
}

TEST(Fill, RimLiesOneFeatherOutsideAndFadesOut) {
    Mesh mesh;
    addFill(mesh, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, SDL_Color{10, 20, 30, 200}, 1.0f);
    // Four corners of the outline and four of the rim around them.
    ASSERT_EQ(mesh.vertices.size(), 8u);
    float lo = 0, hi = 0;
    for (const SDL_Vertex& v : mesh.vertices) {
        // A rim vertex is known by its alpha of 0; any other must be a corner of the square in the
        // full colour.
        bool rim = v.color.a == 0;
        bool onOutline = (v.position.x == 0 || v.position.x == 10) && (v.position.y == 0 || v.position.y == 10);
        EXPECT_TRUE(rim || (onOutline && v.color.a == 200));
        lo = std::min({lo, v.position.x, v.position.y});
        hi = std::max({hi, v.position.x, v.position.y});
    }
    EXPECT_FLOAT_EQ(lo, -1);
    EXPECT_FLOAT_EQ(hi, 11);
    // The square takes 2 triangles, or 6 indices. Each of the 4 edges adds 2 triangles of rim, 24
    // indices more.
    EXPECT_EQ(mesh.indices.size(), 6u + 8 * 3) << "two triangles inside, two per edge of rim";
}

TEST(Stroke, RibbonHasTheWidthAndMitredCorners) {
    Mesh open;
    // Half of the width of 4 lies on either side of y = 5, which gives 3 and 7. The feather of 0
    // adds nothing outside that.
    addStroke(open, {{0, 5}, {20, 5}}, false, 4, SDL_Color{0, 0, 0, 255}, 0);
    float top = 99, bottom = -99;
    for (const SDL_Vertex& v : open.vertices) {
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    EXPECT_FLOAT_EQ(top, 3);
    EXPECT_FLOAT_EQ(bottom, 7);

    Mesh square;
    addStroke(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 2, SDL_Color{0, 0, 0, 255}, 0);
    EXPECT_EQ(square.indices.size(), 4u * 6) << "a closed outline has a quad per side, the last back to the start";
    // With half a width of 1, the outer sides at the corner (0, 0) run along x = -1 and y = -1,
    // and a mitre puts a vertex where they meet.
    bool outerCorner = std::any_of(square.vertices.begin(), square.vertices.end(), [](const SDL_Vertex& v) {
        return std::abs(v.position.x + 1) < 1e-4 && std::abs(v.position.y + 1) < 1e-4;
    });
    EXPECT_TRUE(outerCorner) << "the corner is mitred to (-1, -1)";
}

TEST(Stroke, HairlinesAreOnePixelAndFainter) {
    Mesh mesh;
    addStroke(mesh, {{0, 0}, {10, 0}}, false, 0.5f, SDL_Color{0, 0, 0, 200}, 0);
    ASSERT_FALSE(mesh.vertices.empty());
    // The ribbon is widened from 0.5 to 1 and the alpha lowered by the same share, 200 * 0.5 =
    // 100. The first two vertices lie across the line from each other, so their distance is the
    // width.
    EXPECT_EQ(mesh.vertices[0].color.a, 100);
    EXPECT_FLOAT_EQ(std::abs(mesh.vertices[0].position.y - mesh.vertices[1].position.y), 1);
}

// The rows of a glow's band sit at their distances from the outline, either way round
// the outline, in their own colours; rows that are both clear give no triangles.
TEST(GradientBand, RowsSitAtTheirDistancesInTheirColours) {
    const std::vector<Point> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<SDL_Color> colours{{0, 255, 0, 200}, {0, 255, 0, 80}, {0, 255, 0, 0}, {0, 255, 0, 0}};
    for (bool reversed : {false, true}) {
        std::vector<Point> pts = square;
        if (reversed) std::reverse(pts.begin(), pts.end());
        // A negative sign turns the distances round, which puts the rows inside the outline
        // instead of outside.
        for (double sign : {1.0, -1.0}) {
            Mesh mesh;
            addGradientBand(mesh, pts, {{0, 0}, {2 * sign, 2 * sign}, {4 * sign, 3 * sign}, {5 * sign, 5 * sign}}, colours);
            ASSERT_EQ(mesh.vertices.size(), 16u);
            // Four rows have three gaps between them. The last gap lies between two rows of alpha
            // 0 and gives no triangles, though its vertices are still among the 16.
            EXPECT_EQ(mesh.indices.size(), 2u * 4 * 6) << "two bands of four quads; the clear one is left out";
            for (size_t r = 0; r < 3; ++r) {
                // The rows follow one another, four vertices each in the order of the outline, so
                // reversing the points moves the corner (0, 0) from first to last.
                const SDL_Vertex& corner = mesh.vertices[r * 4 + (reversed ? 3 : 0)];  // the one at (0, 0)
                // The pair of distances is across and down at this corner. Row 2 has unequal ones,
                // 4 and 3, so swapping the two would show.
                double dx = r == 0 ? 0 : r == 1 ? 2 : 4, dy = r == 0 ? 0 : r == 1 ? 2 : 3;
                EXPECT_NEAR(corner.position.x, -sign * dx, 1e-4) << "row " << r << (reversed ? " reversed" : "");
                EXPECT_NEAR(corner.position.y, -sign * dy, 1e-4) << "row " << r << (reversed ? " reversed" : "");
                EXPECT_EQ(corner.color.a, colours[r].a);
            }
        }
    }
}

}  // namespace
}  // namespace lh::render
