/*
 * Turns shapes into lists of points and answers two questions from them: what box a shape fills
 * and whether it covers a point. outlineOf() flattens curves, cachedOutline() keeps the result per
 * thread, and both boundsOf() and shapeCovers() read that cache, so repeated hit tests don't
 * flatten again. Outlines are closed implicitly: the last point joins the first, except for lines,
 * which stay open.
 */
#include "shape_geometry.h"

#include <cmath>
#include <unordered_map>

namespace lh {

namespace {

bool fillVisible(const Shape& s) { return s.style.fill && s.style.fill->a > 0 && s.style.alpha > 0; }
bool strokeVisible(const Shape& s) {
    return s.style.stroke && s.style.stroke->a > 0 && s.style.alpha > 0 && s.style.strokeWidth > 0;
}

// Adds steps + 1 points, both ends included, so steps must be above zero. A quarter turn in 6
// steps gives 7 points, 15 degrees apart.
void addArc(std::vector<Point>& out, Point c, double rx, double ry, double from, double to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        double t = from + (to - from) * i / steps;
        out.push_back({c.x + rx * std::cos(t), c.y + ry * std::sin(t)});
    }
}

}  // namespace

// For rectangles the second point is the size, not a corner; for ellipses it holds the two radii.
// at() throws when either point is missing.
std::vector<Point> outlineOf(const Shape& s) {
    std::vector<Point> out;
    switch (s.kind) {
    case ShapeKind::Rect: {
        Point o = s.points.at(0), e = s.points.at(1);
        out = {{o.x, o.y}, {o.x + e.x, o.y}, {o.x + e.x, o.y + e.y}, {o.x, o.y + e.y}};
        break;
    }
    case ShapeKind::RoundRect: {
        Point o = s.points.at(0), e = s.points.at(1);
        // A corner can't exceed half the shorter side: a 100 by 20 box with radius 30 gets 10.
        // Zero or less gives a plain rectangle.
        double r = std::min({s.radius, e.x / 2, e.y / 2});
        if (r <= 0) {
            out = {{o.x, o.y}, {o.x + e.x, o.y}, {o.x + e.x, o.y + e.y}, {o.x, o.y + e.y}};
            break;
        }
        const int n = 6;
        // The arcs run top right, bottom right, bottom left, top left; the straight sides arise
        // from joining one arc's end to the next one's start.
        addArc(out, {o.x + e.x - r, o.y + r}, r, r, -M_PI / 2, 0, n);
        addArc(out, {o.x + e.x - r, o.y + e.y - r}, r, r, 0, M_PI / 2, n);
        addArc(out, {o.x + r, o.y + e.y - r}, r, r, M_PI / 2, M_PI, n);
        addArc(out, {o.x + r, o.y + r}, r, r, M_PI, 1.5 * M_PI, n);
        break;
    }
    case ShapeKind::Ellipse: {
        Point c = s.points.at(0), r = s.points.at(1);
        // Clamped before the conversion: radii far beyond any int are still a valid ellipse.
        int steps = static_cast<int>(std::clamp((r.x + r.y) / 2, 16.0, 64.0));
        addArc(out, c, r.x, r.y, 0, 2 * M_PI, steps);
        // The full turn ends where it began, and the outline closes itself, so the repeated point
        // goes.
        out.pop_back();
        break;
    }
    case ShapeKind::Polygon:
    case ShapeKind::Line:
        out = s.points;
        break;
    }
    return out;
}

const std::vector<Point>& cachedOutline(const Shape& s) {
    // Polygons and lines are their own outline.
    if (s.kind == ShapeKind::Polygon || s.kind == ShapeKind::Line) return s.points;
    struct Entry {
        ShapeKind kind;
        Point a, b;
        double radius;
        std::vector<Point> outline;
    };
    // Keyed by address, with one map per thread, so no lock is needed. References to an entry
    // survive later insertions because unordered_map doesn't move its elements.
    thread_local std::unordered_map<const Shape*, Entry> cache;
    Point a = s.points.at(0), b = s.points.at(1);
    auto [it, fresh] = cache.try_emplace(&s);
    Entry& e = it->second;
    // A shape at an address seen before may be another one (its library went): check the geometry.
    if (fresh || e.kind != s.kind || e.radius != s.radius || e.a.x != a.x || e.a.y != a.y || e.b.x != b.x ||
        e.b.y != b.y) {
        e = {s.kind, a, b, s.radius, outlineOf(s)};
    }
    return e.outline;
}

Rect boundsOf(const Shape& s) {
    const std::vector<Point>& pts = cachedOutline(s);
    if (pts.empty()) return {};
    double l = pts[0].x, t = pts[0].y, r = l, b = t;
    for (auto& p : pts) {
        l = std::min(l, p.x); t = std::min(t, p.y);
        r = std::max(r, p.x); b = std::max(b, p.y);
    }
    // A stroke is centred on the outline, so half lies outside: a 10 by 10 box with a width of 4
    // grows to 14 by 14.
    double h = strokeVisible(s) ? s.style.strokeWidth / 2 : 0;
    return {l - h, t - h, r - l + 2 * h, b - t + 2 * h};
}

bool polygonContains(const std::vector<Point>& poly, Point p) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        // Counts the edges to the right of the point; an odd count means inside. Comparing with >
        // on both ends counts a shared corner once and skips horizontal edges, which also keeps
        // the division away from zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

double distanceToSegment(Point p, Point a, Point b) {
    double vx = b.x - a.x, vy = b.y - a.y;
    double len2 = vx * vx + vy * vy;
    // Position of the nearest point along the segment, held to its ends. From (13, 4) to the
    // segment (0, 0)-(10, 0), 1.3 becomes 1 and the distance is 5. A segment of no length counts
    // as its start point.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0, 1.0) : 0.0;
    double qx = a.x + t * vx - p.x, qy = a.y + t * vy - p.y;
    return std::sqrt(qx * qx + qy * qy);
}

bool shapeCovers(const Shape& s, Point p) { return shapeCovers(s, cachedOutline(s), p); }

bool shapeCovers(const Shape& s, const std::vector<Point>& pts, Point p) {
    if (pts.size() < 2) return false;
    if (s.kind != ShapeKind::Line && fillVisible(s) && pts.size() >= 3 && polygonContains(pts, p)) return true;
    if (strokeVisible(s)) {
        double half = s.style.strokeWidth / 2;
        size_t n = pts.size();
        // An open line has one segment fewer than points; for the others the modulo below joins
        // the last point to the first.
        size_t segments = s.kind == ShapeKind::Line ? n - 1 : n;
        for (size_t i = 0; i < segments; ++i)
            if (distanceToSegment(p, pts[i], pts[(i + 1) % n]) <= half) return true;
    }
    return false;
}

Rect boundsOf(const TextElement& t) { return {t.x, t.y, t.width, t.size * 1.25}; }

}  // namespace lh
