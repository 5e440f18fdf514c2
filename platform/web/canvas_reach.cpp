#include "canvas_reach.h"

#include <algorithm>
#include <cmath>

namespace lh::web {

namespace {

// The canvas's default mitre limit: a sharp corner of a stroke reaches out this many half widths.
constexpr double kMiterLimit = 10;
// Antialiased edges and rounding spill a pixel or two over the outline.
constexpr double kEdge = 2;
// The widest glyph of DejaVu Sans (bold included) is narrower than this many em.
constexpr double kWidestGlyph = 1.25;
// Below the baseline and above the ascent, as parts of the font size.
constexpr double kBelowTop = 0.3, kDownTo = 1.35;

Rect around(const std::vector<Point>& pts, const CanvasPlacement& at, double pad) {
    if (pts.empty()) return {};
    const Rect box = boxOf(pts);
    return {at.x + box.x * at.sx - pad, at.y + box.y * at.sy - pad, box.w * at.sx + 2 * pad, box.h * at.sy + 2 * pad};
}

// Characters, counting a UTF-8 sequence as one.
size_t characters(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

Rect textReach(const TextItem& t, const CanvasPlacement& at) {
    if (t.text.empty() || t.scaleX <= 0 || t.scaleY <= 0) return {};
    double px = t.size * t.scaleY;  // the font's size in the layer's units
    double widest = static_cast<double>(characters(t.text)) * px * kWidestGlyph * (t.scaleX / t.scaleY);
    double box = t.width * t.scaleX;
    double l = t.x, r = t.x + std::max(box, widest);
    if (t.align == TextAlign::Centre) {
        l = t.x + std::min(0.0, (box - widest) / 2);
        r = t.x + std::max(box, (box + widest) / 2);
    } else if (t.align == TextAlign::Right) {
        l = t.x + std::min(0.0, box - widest);
        r = t.x + box;
    }
    double top = t.y - kBelowTop * px, bottom = t.y + kDownTo * px;
    return {at.x + l * at.sx - kEdge, at.y + top * at.sy - kEdge, (r - l) * at.sx + 2 * kEdge,
            (bottom - top) * at.sy + 2 * kEdge};
}

// How far a glow's shadow spreads past what it is drawn round, in canvas pixels (the page
// blurs by twice the desktop's spread; a blur fades out within three halves of itself).
double glowSpread(const Glow& g, const CanvasPlacement& at) {
    double sigma = std::max((g.blurX + g.blurY) / 2, 1.0) * std::sqrt(std::clamp(g.quality, 1, 15) / 12.0);
    double blur = 2 * sigma * std::sqrt(at.sx * at.sy);
    return 3 * blur + kEdge;
}

}  // namespace

namespace {

ReachMeasure measureOn(const CanvasPlacement& at) {
    ReachMeasure measure;
    measure.x = at.x;
    measure.y = at.y;
    measure.sx = at.sx;
    measure.sy = at.sy;
    measure.clip = at.clip;
    measure.paint = [at](const DrawItem& item) {
        if (auto* f = std::get_if<FillItem>(&item)) return around(f->points, at, kEdge);
        if (auto* s = std::get_if<StrokeItem>(&item)) {
            double half = std::max(s->width * std::max(at.sx, at.sy), 1.0) / 2;
            return around(s->points, at, kMiterLimit * half + kEdge);
        }
        if (auto* t = std::get_if<TextItem>(&item)) return textReach(*t, at);
        return Rect{};
    };
    measure.glow = [at](const Glow& g) { return glowSpread(g, at); };
    return measure;
}

}  // namespace

std::vector<Rect> canvasReach(const DrawList& list, const CanvasPlacement& at) {
    return itemReach(list, measureOn(at));
}

std::vector<Rect> canvasReach(const DrawList& list, const CanvasPlacement& at, const DrawChanges& changes,
                              const std::vector<Rect>& reachBefore) {
    return itemReach(list, measureOn(at), changes, reachBefore);
}

void addChangedPixels(std::vector<PixelRect>& out, const std::vector<Rect>& reach,
                      const std::vector<DrawChanges::Range>& ranges, const std::optional<Rect>& clip, int width,
                      int height) {
    for (const DrawChanges::Range& range : ranges) {
        Rect r;
        for (size_t i = range.first; i < range.second && i < reach.size(); ++i) r = r.united(reach[i]);
        if (clip) r = r.intersection(*clip);
        if (r.empty()) continue;
        int x0 = std::max(0, static_cast<int>(std::floor(r.x))), y0 = std::max(0, static_cast<int>(std::floor(r.y)));
        int x1 = std::min(width, static_cast<int>(std::ceil(r.right())));
        int y1 = std::min(height, static_cast<int>(std::ceil(r.bottom())));
        if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
}

std::vector<PixelRect> joinRects(std::vector<PixelRect> rects, size_t most) {
    // Two rectangles are joined when the one round both is at most this many pixels larger.
    constexpr long kSlack = 64 * 64;
    auto both = [](const PixelRect& a, const PixelRect& b) {
        int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
        int r = std::max(a.x + a.w, b.x + b.w), btm = std::max(a.y + a.h, b.y + b.h);
        return PixelRect{l, t, r - l, btm - t};
    };
    auto overlap = [](const PixelRect& a, const PixelRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    std::erase_if(rects, [](const PixelRect& r) { return r.w <= 0 || r.h <= 0; });
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size() && !joined; ++j) {
                PixelRect u = both(rects[i], rects[j]);
                if (overlap(rects[i], rects[j]) || u.area() <= rects[i].area() + rects[j].area() + kSlack) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<long>(j));
                    joined = true;
                }
            }
    }
    if (rects.size() > most) {
        PixelRect all = rects[0];
        for (const PixelRect& r : rects) all = both(all, r);
        rects = {all};
    }
    return rects;
}

}  // namespace lh::web
