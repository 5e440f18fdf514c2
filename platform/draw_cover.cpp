#include "draw_cover.h"

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

namespace lh {

namespace {

double cross(const Point& o, const Point& a, const Point& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The sign of the outline's turns when they all turn one way (0 when they do not).
int convexTurn(const std::vector<Point>& pts) {
    int turn = 0;
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        double c = cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]);
        if (std::abs(c) < 1e-9) continue;
        int s = c > 0 ? 1 : -1;
        if (turn != 0 && s != turn) return 0;
        turn = s;
    }
    return turn;
}

// Inside a convex outline by at least `margin` from each edge.
bool insideBy(const std::vector<Point>& pts, int turn, const Point& p, double margin) {
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % n];
        double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len < 1e-9) continue;
        if (turn * cross(a, b, p) / len < margin) return false;
    }
    return true;
}

// The largest rectangle about the outline's middle, shrunk from its box until its corners are
// well inside (a convex outline holds a rectangle whose corners it holds).
Rect insideRect(const std::vector<Point>& pts, double margin) {
    int turn = convexTurn(pts);
    if (turn == 0) return {};
    Rect all = boxOf(pts);
    double l = all.x, t = all.y, r = all.right(), b = all.bottom(), w = all.w, h = all.h;
    for (int step = 0; step <= 20; ++step) {
        double cut = step * 0.02;  // each side in by 2 % of the box at a time
        Rect box{std::ceil(l + w * cut + margin), std::ceil(t + h * cut + margin), 0, 0};
        box.w = std::floor(r - w * cut - margin) - box.x;
        box.h = std::floor(b - h * cut - margin) - box.y;
        if (box.w <= 0 || box.h <= 0) return {};
        // A pixel's whole square must be inside: its corners are the box's corners.
        if (insideBy(pts, turn, {box.x, box.y}, margin) && insideBy(pts, turn, {box.right(), box.y}, margin) &&
            insideBy(pts, turn, {box.x, box.bottom()}, margin) && insideBy(pts, turn, {box.right(), box.bottom()}, margin))
            return box;
    }
    return {};
}

}  // namespace

std::optional<Cover> findCover(const DrawList& list, double x, double y, double sx, double sy, double margin,
                               double least) {
    std::optional<Cover> found;
    int glows = 0;
    std::vector<Rect> cuts;  // the clip rectangles each item is in, output pixels rounded inward
    for (size_t i = 0; i < list.size(); ++i) {
        const DrawItem& item = list.items[i];
        if (auto* c = std::get_if<PushClipItem>(&item)) {
            Rect cut{std::ceil(x + c->rect.x * sx), std::ceil(y + c->rect.y * sy), 0, 0};
            cut.w = std::max(0.0, std::floor(x + c->rect.right() * sx) - cut.x);
            cut.h = std::max(0.0, std::floor(y + c->rect.bottom() * sy) - cut.y);
            cuts.push_back(cuts.empty() ? cut : cut.intersection(cuts.back()));
        } else if (std::holds_alternative<PopClipItem>(item)) {
            if (!cuts.empty()) cuts.pop_back();
        } else if (std::holds_alternative<BeginGlowItem>(item)) {
            ++glows;
        } else if (std::holds_alternative<EndGlowItem>(item)) {
            glows = std::max(0, glows - 1);
        } else if (auto* f = std::get_if<FillItem>(&item); f && glows == 0 && f->points.size() >= 3) {
            if (std::lround(std::clamp(f->alpha, 0.0, 1.0) * f->color.a) != 255) continue;
            // The box first: most fills are far too small to hide anything worth passing over.
            Rect all = boxOf(f->points);
            if (all.w * sx * all.h * sy < least) continue;
            std::vector<Point> out;
            out.reserve(f->points.size());
            for (const Point& p : f->points) out.push_back({x + p.x * sx, y + p.y * sy});
            Rect inside = insideRect(out, margin);
            if (!cuts.empty()) inside = inside.intersection(cuts.back());
            if (inside.w > 0 && inside.h > 0 && inside.w * inside.h >= least) found = Cover{i, inside};
        }
    }
    return found;
}

}  // namespace lh
