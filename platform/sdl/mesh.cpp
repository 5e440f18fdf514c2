#include "mesh.h"

#include <algorithm>
#include <cmath>

namespace lh::render {

namespace {

constexpr double kEpsilon = 1e-7;
// How far a mitred corner may reach, in half widths; sharper corners are cut at this length.
constexpr double kMiterLimit = 4;

double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool samePlace(Point a, Point b) { return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6; }

Point unit(Point v) {
    double len = std::hypot(v.x, v.y);
    if (len < kEpsilon) return {0, 0};
    return {v.x / len, v.y / len};
}

// The mitre offset where two edges with unit normals n1 and n2 meet.
Point mitre(Point n1, Point n2) {
    Point m = unit({n1.x + n2.x, n1.y + n2.y});
    if (m.x == 0 && m.y == 0) return n1;  // the outline folds back on itself
    double c = m.x * n1.x + m.y * n1.y;
    double len = std::min(1.0 / std::max(c, kEpsilon), kMiterLimit);
    return {m.x * len, m.y * len};
}

// Whether p lies inside or on the triangle a b c of the given orientation sign.
bool inTriangle(Point p, Point a, Point b, Point c, double sign) {
    return sign * cross(a, b, p) >= 0 && sign * cross(b, c, p) >= 0 && sign * cross(c, a, p) >= 0;
}

bool isConvex(const std::vector<Point>& pts, double sign) {
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        if (sign * cross(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n]) < -kEpsilon) return false;
    return true;
}

SDL_Color transparent(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

}  // namespace

int Mesh::add(Point p, SDL_Color c) {
    vertices.push_back(SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, c, {0, 0}});
    return static_cast<int>(vertices.size()) - 1;
}

std::vector<Point> cleanOutline(const std::vector<Point>& pts) {
    std::vector<Point> out;
    out.reserve(pts.size());
    for (const Point& p : pts)
        if (out.empty() || !samePlace(out.back(), p)) out.push_back(p);
    while (out.size() > 1 && samePlace(out.front(), out.back())) out.pop_back();
    return out;
}

double signedArea2(const std::vector<Point>& pts) {
    double s = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

std::vector<int> triangulate(const std::vector<Point>& pts) {
    std::vector<int> out;
    int n = static_cast<int>(pts.size());
    if (n < 3) return out;
    double sign = signedArea2(pts) >= 0 ? 1 : -1;
    if (isConvex(pts, sign)) {
        for (int i = 1; i + 1 < n; ++i) out.insert(out.end(), {0, i, i + 1});
        return out;
    }

    std::vector<int> ring(n);
    for (int i = 0; i < n; ++i) ring[i] = i;
    size_t at = 0;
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
            if (samePlace(p, a) || samePlace(p, b) || samePlace(p, c)) continue;
            if (inTriangle(p, a, b, c, sign)) ear = false;
        }
        if (ear || std::abs(turn) <= kEpsilon) {
            // A straight vertex adds no area: drop it without a triangle.
            if (ear) out.insert(out.end(), {ring[ip], ring[at], ring[in]});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
            if (at >= ring.size()) at = 0;
            misses = 0;
        } else {
            at = (at + 1) % m;
            ++misses;
        }
    }
    for (size_t i = 1; i + 1 < ring.size(); ++i) out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
    return out;
}

std::vector<Point> outwardOffsets(const std::vector<Point>& pts) {
    size_t n = pts.size();
    double sign = signedArea2(pts) >= 0 ? 1 : -1;
    std::vector<Point> normals(n);
    for (size_t i = 0; i < n; ++i) {
        Point d = unit({pts[(i + 1) % n].x - pts[i].x, pts[(i + 1) % n].y - pts[i].y});
        normals[i] = {sign * d.y, -sign * d.x};
    }
    std::vector<Point> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = mitre(normals[(i + n - 1) % n], normals[i]);
    return out;
}

namespace {

// The rim between the outline's points (first..first+n) and copies moved outward by
// offsets * width, fading to transparent.
void addRim(Mesh& mesh, const std::vector<Point>& edge, int first, const std::vector<Point>& offsets, Point width,
            SDL_Color color) {
    int n = static_cast<int>(edge.size());
    int outer = static_cast<int>(mesh.vertices.size());
    for (int i = 0; i < n; ++i)
        mesh.add({edge[i].x + offsets[i].x * width.x, edge[i].y + offsets[i].y * width.y}, transparent(color));
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        mesh.quad(first + i, first + j, outer + j, outer + i);
    }
}

void addFilled(Mesh& mesh, const std::vector<Point>& pts, const std::vector<int>& triangles, SDL_Color color) {
    int first = static_cast<int>(mesh.vertices.size());
    for (const Point& p : pts) mesh.add(p, color);
    for (int idx : triangles) mesh.indices.push_back(first + idx);
}

}  // namespace

void addFill(Mesh& mesh, const std::vector<Point>& raw, SDL_Color color, float feather) {
    std::vector<Point> pts = cleanOutline(raw);
    if (pts.size() < 3 || color.a == 0) return;
    int first = static_cast<int>(mesh.vertices.size());
    addFilled(mesh, pts, triangulate(pts), color);
    if (feather > 0) addRim(mesh, pts, first, outwardOffsets(pts), {feather, feather}, color);
}

void addFill(Mesh& mesh, const std::vector<Point>& pts, const std::vector<int>& triangles, SDL_Color color) {
    if (pts.size() < 3 || color.a == 0) return;
    addFilled(mesh, pts, triangles, color);
}

void addGradientBand(Mesh& mesh, const std::vector<Point>& pts, const std::vector<Point>& grow,
                     const std::vector<SDL_Color>& colours) {
    size_t rows = std::min(grow.size(), colours.size());
    if (pts.size() < 3 || rows < 2) return;
    std::vector<Point> offsets = outwardOffsets(pts);
    int n = static_cast<int>(pts.size());
    int first = static_cast<int>(mesh.vertices.size());
    for (size_t r = 0; r < rows; ++r)
        for (int i = 0; i < n; ++i)
            mesh.add({pts[i].x + offsets[i].x * grow[r].x, pts[i].y + offsets[i].y * grow[r].y}, colours[r]);
    for (size_t r = 0; r + 1 < rows; ++r) {
        if (colours[r].a == 0 && colours[r + 1].a == 0) continue;
        int a = first + static_cast<int>(r) * n, b = a + n;
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            mesh.quad(a + i, a + j, b + j, b + i);
        }
    }
}

void addStroke(Mesh& mesh, const std::vector<Point>& raw, bool closed, float width, SDL_Color color, float feather) {
    std::vector<Point> pts;
    if (closed) {
        pts = cleanOutline(raw);
    } else {
        for (const Point& p : raw)
            if (pts.empty() || !samePlace(pts.back(), p)) pts.push_back(p);
    }
    size_t n = pts.size();
    if (n < 2 || color.a == 0 || width <= 0) return;
    if (closed && n < 3) closed = false;
    if (width < 1) {
        color.a = static_cast<Uint8>(std::lround(color.a * width));
        width = 1;
        if (color.a == 0) return;
    }
    size_t segments = closed ? n : n - 1;
    std::vector<Point> normals(segments);
    for (size_t i = 0; i < segments; ++i) {
        Point d = unit({pts[(i + 1) % n].x - pts[i].x, pts[(i + 1) % n].y - pts[i].y});
        normals[i] = {-d.y, d.x};
    }
    std::vector<Point> offsets(n);
    for (size_t i = 0; i < n; ++i) {
        if (!closed && i == 0) offsets[i] = normals[0];
        else if (!closed && i == n - 1) offsets[i] = normals[segments - 1];
        else offsets[i] = mitre(normals[(i + segments - 1) % segments], normals[i % segments]);
    }

    double hw = width / 2.0;
    double fw = hw + feather;
    int base = static_cast<int>(mesh.vertices.size());
    // Per point: left edge, right edge, and (with a rim) the faded copies beyond them.
    int perPoint = feather > 0 ? 4 : 2;
    for (size_t i = 0; i < n; ++i) {
        Point p = pts[i], o = offsets[i];
        mesh.add({p.x + o.x * hw, p.y + o.y * hw}, color);
        mesh.add({p.x - o.x * hw, p.y - o.y * hw}, color);
        if (feather > 0) {
            mesh.add({p.x + o.x * fw, p.y + o.y * fw}, transparent(color));
            mesh.add({p.x - o.x * fw, p.y - o.y * fw}, transparent(color));
        }
    }
    for (size_t s = 0; s < segments; ++s) {
        int i = base + static_cast<int>(s) * perPoint;
        int j = base + static_cast<int>((s + 1) % n) * perPoint;
        mesh.quad(i, j, j + 1, i + 1);
        if (feather > 0) {
            mesh.quad(i + 2, j + 2, j, i);
            mesh.quad(i + 1, j + 1, j + 3, i + 3);
        }
    }
}

}  // namespace lh::render
