/*
 * Turns point lists into vertices and index triples at the end of a Mesh, in two stages. The make
 * functions place and clean the points, then work out an Outline: offsets for moving its edge and,
 * for a fill, triangles. The add functions only read that Outline, scale its offsets by a width or
 * feather and write through an Appender, which sizes the mesh ahead and trims it afterwards. The
 * overloads that take bare points do the first stage themselves. Orientation is settled by the
 * sign of the area, so outlines may run either way round.
 */
#include "mesh.h"

#include <algorithm>
#include <cmath>

namespace lh::render {

namespace {

constexpr double kEpsilon = 1e-7;
// How far a mitred corner may reach, in half widths; sharper corners are cut at this length.
constexpr double kMiterLimit = 4;

// Twice the signed area of the triangle o a b, positive for a clockwise turn on screen (y down):
// (0,0), (1,0), (0,1) gives 1. The sign agrees with signedArea2, so multiplying by the outline's
// sign makes an outward corner positive either way round.
double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool samePlace(Point a, Point b) { return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6; }

Point unit(Point v) {
    double len = std::hypot(v.x, v.y);
    // A vector with next to no length has no direction; zero comes back instead of a division by
    // almost nothing, and mitre tests for it.
    if (len < kEpsilon) return {0, 0};
    return {v.x / len, v.y / len};
}

// The mitre offset where two edges with unit normals n1 and n2 meet.
Point mitre(Point n1, Point n2) {
    Point m = unit({n1.x + n2.x, n1.y + n2.y});
    if (m.x == 0 && m.y == 0) return n1;  // the outline folds back on itself
    // c is the cosine of half the angle between the normals, and 1 / c is the length that keeps
    // both edges one unit away. For (1,0) and (0,1), c is 0.707, the length 1.414 and the offset
    // (1,1). Below c = 0.25 the limit of 4 takes over.
    double c = m.x * n1.x + m.y * n1.y;
    double len = std::min(1.0 / std::max(c, kEpsilon), kMiterLimit);
    return {m.x * len, m.y * len};
}

// Whether p lies inside or on the triangle a b c of the given orientation sign.
bool inTriangle(Point p, Point a, Point b, Point c, double sign) {
    // Points on the border count as inside, so a vertex that merely touches a candidate ear blocks
    // it.
    return sign * cross(a, b, p) >= 0 && sign * cross(b, c, p) >= 0 && sign * cross(c, a, p) >= 0;
}

// Straight corners pass as convex; a single corner turning against the outline's sign by more than
// the epsilon fails it.
bool isConvex(const std::vector<Point>& pts, double sign) {
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        if (sign * cross(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n]) < -kEpsilon) return false;
    return true;
}

SDL_Color transparent(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

}  // namespace

namespace {

// Writes vertices and triangles at the end of a mesh, with room for at most the given numbers
// made at the start; what is left unwritten is cut off at the end.
class Appender {
public:
    // The mesh is grown once and then written through raw pointers without bounds checks. The
    // counts given must therefore be true upper bounds, and nothing else may resize the mesh while
    // the Appender lives.
    Appender(Mesh& mesh, size_t vertices, size_t indices) : mesh_(mesh) {
        size_t v = mesh.vertices.size(), i = mesh.indices.size();
        mesh.vertices.resize(v + vertices);
        mesh.indices.resize(i + indices);
        v_ = mesh.vertices.data() + v;
        i_ = mesh.indices.data() + i;
        next_ = static_cast<int>(v);
    }
    // The write pointers tell how much was used. Indices reserved for quads that were skipped are
    // cut here, or they would stay as zeros and be drawn as triangles on vertex 0.
    ~Appender() {
        mesh_.vertices.resize(static_cast<size_t>(v_ - mesh_.vertices.data()));
        mesh_.indices.resize(static_cast<size_t>(i_ - mesh_.indices.data()));
    }
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;

    // The index the next vertex gets.
    int next() const { return next_; }
    int add(Point p, SDL_Color c) {
        *v_++ = SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, c, {0, 0}};
        return next_++;
    }
    void triangle(int a, int b, int c) {
        i_[0] = a;
        i_[1] = b;
        i_[2] = c;
        i_ += 3;
    }
    // The corners must be given in order round the quad, since it is split along the diagonal from
    // a to c.
    void quad(int a, int b, int c, int d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    void index(int a) { *i_++ = a; }

private:
    Mesh& mesh_;
    SDL_Vertex* v_;
    int* i_;
    int next_;
};

// Appends the points, placed on the output, without repeating a point.
void appendDistinct(std::vector<Point>& out, const std::vector<Point>& pts, const ToOutput* place) {
    out.reserve(out.size() + pts.size());
    for (const Point& raw : pts) {
        // Compared after placing, so points that differ in the draw list but meet on the output
        // become one. Otherwise an edge without length would give a zero normal.
        Point p = place ? (*place)(raw) : raw;
        if (out.empty() || !samePlace(out.back(), p)) out.push_back(p);
    }
}

void dropClosingRepeats(std::vector<Point>& pts) {
    while (pts.size() > 1 && samePlace(pts.front(), pts.back())) pts.pop_back();
}

void triangulateInto(const std::vector<Point>& pts, std::vector<int>& out) {
    out.clear();
    int n = static_cast<int>(pts.size());
    if (n < 3) return;
    double sign = signedArea2(pts) >= 0 ? 1 : -1;
    if (isConvex(pts, sign)) {
        out.reserve(3 * static_cast<size_t>(n - 2));
        // A convex outline is a fan from point 0 with n - 2 triangles: five points give 0 1 2, 0 2
        // 3 and 0 3 4.
        for (int i = 1; i + 1 < n; ++i) out.insert(out.end(), {0, i, i + 1});
        return;
    }

    // Holds the indices of the points not yet cut off, in outline order; it keeps its memory for
    // the thread's next call.
    thread_local std::vector<int> ring;
    ring.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ring[i] = i;
    size_t at = 0;
    // Counts the corners refused in a row. Each removal resets it, so reaching the ring's size
    // means a whole round found nothing to cut.
    size_t misses = 0;
    while (ring.size() > 3) {
        size_t m = ring.size();
        if (misses >= m) break;  // no ear left: the outline crosses itself
        size_t ip = (at + m - 1) % m, in = (at + 1) % m;
        Point a = pts[ring[ip]], b = pts[ring[at]], c = pts[ring[in]];
        double turn = sign * cross(a, b, c);
        bool ear = turn > kEpsilon;
        for (size_t k = 0; ear && k < m; ++k) {
            if (k == ip || k == at || k == in) continue;
            Point p = pts[ring[k]];
            // An outline may pass the same place twice. Such a twin of a corner would count as
            // inside through the border rule and block the ear, so it is passed over.
            if (samePlace(p, a) || samePlace(p, b) || samePlace(p, c)) continue;
            if (inTriangle(p, a, b, c, sign)) ear = false;
        }
        if (ear || std::abs(turn) <= kEpsilon) {
            // A straight vertex adds no area: drop it without a triangle.
            if (ear) out.insert(out.end(), {ring[ip], ring[at], ring[in]});
            // After the erase, `at` already names the following point and need not move; it only
            // wraps when the last one went.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
            if (at >= ring.size()) at = 0;
            misses = 0;
        } else {
            at = (at + 1) % m;
            ++misses;
        }
    }
    // Normally three points remain and this adds the last triangle; after an early break it fans
    // whatever is left from ring[0].
    for (size_t i = 1; i + 1 < ring.size(); ++i) out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
}

void outwardOffsetsInto(const std::vector<Point>& pts, std::vector<Point>& out) {
    size_t n = pts.size();
    out.resize(n);
    if (n == 0) return;
    double sign = signedArea2(pts) >= 0 ? 1 : -1;
    auto normal = [&](size_t i) {
        Point d = unit({pts[(i + 1) % n].x - pts[i].x, pts[(i + 1) % n].y - pts[i].y});
        // The sign turns the normal outward for either orientation. In the clockwise square (0,0),
        // (1,0), (1,1), (0,1) the top edge runs along (1,0) and gets (0,-1), up on screen.
        return Point{sign * d.y, -sign * d.x};
    };
    // Each point's mitre joins the edges before and after it.
    Point before = normal(n - 1);
    for (size_t i = 0; i < n; ++i) {
        Point after = normal(i);
        out[i] = mitre(before, after);
        before = after;
    }
}

}  // namespace

void makeFillOutline(Outline& out, const std::vector<Point>& pts, const ToOutput* place) {
    out.points.clear();
    out.offsets.clear();
    out.triangles.clear();
    out.closed = true;
    appendDistinct(out.points, pts, place);
    dropClosingRepeats(out.points);
    // With fewer than three points the offsets and triangles stay empty, so users of the outline
    // must test the point count first, as addFill and addBand do.
    if (out.points.size() < 3) return;
    triangulateInto(out.points, out.triangles);
    outwardOffsetsInto(out.points, out.offsets);
}

void makeStrokeOutline(Outline& out, const std::vector<Point>& pts, bool closed, const ToOutput* place) {
    out.points.clear();
    out.offsets.clear();
    out.triangles.clear();
    appendDistinct(out.points, pts, place);
    if (closed) dropClosingRepeats(out.points);
    size_t n = out.points.size();
    // Two points cannot enclose anything: closing them would run the same segment back, so they
    // stay an open line.
    out.closed = closed && n >= 3;
    if (n < 2) return;
    const std::vector<Point>& p = out.points;
    // The left of each segment, which closes the outline when it is closed.
    auto normal = [&](size_t i) {
        Point d = unit({p[(i + 1) % n].x - p[i].x, p[(i + 1) % n].y - p[i].y});
        return Point{-d.y, d.x};
    };
    out.offsets.resize(n);
    if (out.closed) {
        Point before = normal(n - 1);
        for (size_t i = 0; i < n; ++i) {
            Point after = normal(i);
            out.offsets[i] = mitre(before, after);
            before = after;
        }
        return;
    }
    // An open line's ends stand square on their segments.
    Point before = normal(0);
    out.offsets[0] = before;
    for (size_t i = 1; i + 1 < n; ++i) {
        Point after = normal(i);
        out.offsets[i] = mitre(before, after);
        before = after;
    }
    // After the loop, `before` holds the last segment's normal; with two points the loop is
    // skipped and both ends share the one normal.
    out.offsets[n - 1] = before;
}

std::vector<Point> cleanOutline(const std::vector<Point>& pts) {
    std::vector<Point> out;
    appendDistinct(out, pts, nullptr);
    dropClosingRepeats(out);
    return out;
}

double signedArea2(const std::vector<Point>& pts) {
    double s = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % n];
        // The shoelace sum, with the last point joined to the first: the clockwise unit square
        // from (0,0) gives 0 + 1 + 1 + 0 = 2.
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

std::vector<int> triangulate(const std::vector<Point>& pts) {
    std::vector<int> out;
    triangulateInto(pts, out);
    return out;
}

std::vector<Point> outwardOffsets(const std::vector<Point>& pts) {
    std::vector<Point> out;
    outwardOffsetsInto(pts, out);
    return out;
}

namespace {

// The outline's points (from index first on) in the colour, with (when feather > 0) a rim round
// them: copies moved outward by offsets * feather, fading to transparent.
void addFilled(Mesh& mesh, const std::vector<Point>& pts, const std::vector<int>& triangles,
               const std::vector<Point>* offsets, float feather, SDL_Color color) {
    size_t n = pts.size();
    bool rim = offsets && feather > 0;
    // The rim doubles the vertices and adds two triangles, six indices, for each edge. For a
    // square with its two triangles that makes 8 vertices and 30 indices.
    Appender out(mesh, rim ? 2 * n : n, triangles.size() + (rim ? 6 * n : 0));
    int first = out.next();
    for (const Point& p : pts) out.add(p, color);
    // Triangles count from the outline's own point 0, so they are shifted by the number of
    // vertices already in the mesh.
    for (int idx : triangles) out.index(first + idx);
    if (!rim) return;
    int outer = out.next();
    SDL_Color clear = transparent(color);
    Point width{feather, feather};
    for (size_t i = 0; i < n; ++i)
        out.add({pts[i].x + (*offsets)[i].x * width.x, pts[i].y + (*offsets)[i].y * width.y}, clear);
    for (int i = 0, m = static_cast<int>(n); i < m; ++i) {
        int j = (i + 1) % m;
        out.quad(first + i, first + j, outer + j, outer + i);
    }
}

void addBand(Mesh& mesh, const std::vector<Point>& pts, const std::vector<Point>& offsets,
             const std::vector<Point>& grow, const std::vector<SDL_Color>& colours) {
    // Rows without both a growth and a colour are left out, and one row alone spans no area.
    size_t rows = std::min(grow.size(), colours.size());
    if (pts.size() < 3 || rows < 2) return;
    int n = static_cast<int>(pts.size());
    Appender out(mesh, rows * pts.size(), 6 * (rows - 1) * pts.size());
    int first = out.next();
    for (size_t r = 0; r < rows; ++r)
        for (int i = 0; i < n; ++i)
            out.add({pts[i].x + offsets[i].x * grow[r].x, pts[i].y + offsets[i].y * grow[r].y}, colours[r]);
    for (size_t r = 0; r + 1 < rows; ++r) {
        // Between two wholly transparent rows nothing would show, so their quads are spared; their
        // vertices stay, which keeps the row numbering regular.
        if (colours[r].a == 0 && colours[r + 1].a == 0) continue;
        int a = first + static_cast<int>(r) * n, b = a + n;
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            out.quad(a + i, a + j, b + j, b + i);
        }
    }
}

}  // namespace

void addFill(Mesh& mesh, const Outline& shape, SDL_Color color, float feather) {
    if (shape.points.size() < 3 || color.a == 0) return;
    addFilled(mesh, shape.points, shape.triangles, &shape.offsets, feather, color);
}

void addFill(Mesh& mesh, const std::vector<Point>& pts, SDL_Color color, float feather) {
    Outline shape;
    makeFillOutline(shape, pts);
    addFill(mesh, shape, color, feather);
}

void addFill(Mesh& mesh, const std::vector<Point>& pts, const std::vector<int>& triangles, SDL_Color color) {
    if (pts.size() < 3 || color.a == 0) return;
    // The points are taken as they are, without cleaning, because the triangles' indices refer to
    // exactly this list.
    addFilled(mesh, pts, triangles, nullptr, 0, color);
}

void addGradientBand(Mesh& mesh, const Outline& shape, const std::vector<Point>& grow,
                     const std::vector<SDL_Color>& colours) {
    addBand(mesh, shape.points, shape.offsets, grow, colours);
}

void addGradientBand(Mesh& mesh, const std::vector<Point>& pts, const std::vector<Point>& grow,
                     const std::vector<SDL_Color>& colours) {
    // Tested before the offsets are worked out, as outwardOffsets needs at least three points.
    if (pts.size() < 3) return;
    addBand(mesh, pts, outwardOffsets(pts), grow, colours);
}

void addStroke(Mesh& mesh, const Outline& line, float width, SDL_Color color, float feather) {
    const std::vector<Point>& pts = line.points;
    size_t n = pts.size();
    if (n < 2 || color.a == 0 || width <= 0) return;
    if (width < 1) {
        // Width 0.5 with alpha 200 becomes width 1 with alpha 100. An alpha that rounds to 0 draws
        // nothing.
        color.a = static_cast<Uint8>(std::lround(color.a * width));
        width = 1;
        if (color.a == 0) return;
    }
    size_t segments = line.closed ? n : n - 1;
    double hw = width / 2.0;
    // The rim lies beyond the full width: width 2 with feather 1 is solid to 1 pixel from the line
    // and fades out at 2.
    double fw = hw + feather;
    // Per point: left edge, right edge, and (with a rim) the faded copies beyond them.
    int perPoint = feather > 0 ? 4 : 2;
    Appender out(mesh, perPoint * n, (feather > 0 ? 18 : 6) * segments);
    int base = out.next();
    SDL_Color clear = transparent(color);
    for (size_t i = 0; i < n; ++i) {
        Point p = pts[i], o = line.offsets[i];
        out.add({p.x + o.x * hw, p.y + o.y * hw}, color);
        out.add({p.x - o.x * hw, p.y - o.y * hw}, color);
        if (feather > 0) {
            out.add({p.x + o.x * fw, p.y + o.y * fw}, clear);
            out.add({p.x - o.x * fw, p.y - o.y * fw}, clear);
        }
    }
    for (size_t s = 0; s < segments; ++s) {
        int i = base + static_cast<int>(s) * perPoint;
        // The wrap to point 0 happens only on a closed line, since an open one has one segment
        // fewer. Neighbouring segments share their corner's vertices, which leaves no gap at the
        // join.
        int j = base + static_cast<int>((s + 1) % n) * perPoint;
        out.quad(i, j, j + 1, i + 1);
        // Offsets 0 and 1 are the solid edges, 2 and 3 their faded copies; each quad here joins a
        // solid edge to its copy on the same side.
        if (feather > 0) {
            out.quad(i + 2, j + 2, j, i);
            out.quad(i + 1, j + 1, j + 3, i + 3);
        }
    }
}

void addStroke(Mesh& mesh, const std::vector<Point>& pts, bool closed, float width, SDL_Color color, float feather) {
    Outline line;
    makeStrokeOutline(line, pts, closed);
    addStroke(mesh, line, width, color, feather);
}

}  // namespace lh::render
