#include "span_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lh::render {

namespace {

// Corners sit on a grid of half pixels (a whole pixel cut, doubled), so pixel centres are exact.
constexpr int kSub = 2;

struct Corner {
    std::int64_t x, y;
};

Corner corner(const SDL_Vertex& v) {
    return {static_cast<std::int64_t>(static_cast<int>(v.position.x)) * kSub,
            static_cast<std::int64_t>(static_cast<int>(v.position.y)) * kSub};
}

// Pixels on an edge belong to the triangle only on its top and left edges, so two triangles
// sharing an edge cover each of its pixels once.
bool topLeft(Corner a, Corner b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {  // b > 0
    std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// One edge as a function of the pixel: a pixel is inside where its value plus the bias is at least 0.
struct Edge {
    Corner a, b;
    std::int64_t sign, bias;
    // The edge's value at the centre of pixel (x, y) (positive inside), and its change per column.
    std::int64_t at(std::int64_t x, std::int64_t y) const {
        std::int64_t cx = x * kSub + kSub / 2, cy = y * kSub + kSub / 2;
        return sign * ((b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x));
    }
    std::int64_t step() const { return -sign * (b.y - a.y) * kSub; }
};

// Narrows [lo, hi] to the columns where the edge holds on a row, given its value at column 0.
void narrow(std::int64_t value0, std::int64_t step, std::int64_t bias, std::int64_t& lo, std::int64_t& hi) {
    std::int64_t f = value0 + bias;
    if (step == 0) {
        if (f < 0) hi = lo - 1;
    } else if (step > 0) {
        lo = std::max(lo, -floorDiv(f, step));  // ceil(-f / step)
    } else {
        hi = std::min(hi, floorDiv(f, -step));
    }
}

struct Format {
    int r, g, b;  // channel shifts; alpha is the top byte
    Uint32 pack(SDL_Color c) const {
        return (Uint32{c.a} << 24) | (Uint32{c.r} << r) | (Uint32{c.g} << g) | (Uint32{c.b} << b);
    }
};

// Source over destination with the source's alpha, rounded as SDL's blitter rounds: each
// channel's two shares cut to whole values apart, the source's alpha counting as full.
inline void blend(Uint32& dst, Uint32 src) {
    Uint32 alpha = src >> 24;
    if (alpha == 0) return;
    if (alpha == 255) {
        dst = src;
        return;
    }
    Uint32 keep = 255 - alpha, d = dst;
    auto mix = [&](int shift, Uint32 s) { return ((s * alpha >> 8) + (((d >> shift) & 0xff) * keep >> 8)) << shift; };
    dst = mix(0, src & 0xff) | mix(8, (src >> 8) & 0xff) | mix(16, (src >> 16) & 0xff) | mix(24, 255);
}

void fillOne(Uint8* pixels, int pitch, const SDL_Rect& clip, const Format& fmt, const SDL_Vertex& v0,
             const SDL_Vertex& v1, const SDL_Vertex& v2) {
    Corner p0 = corner(v0), p1 = corner(v1), p2 = corner(v2);
    std::int64_t area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (area == 0) return;
    bool clockwise = area > 0;
    std::int64_t sign = clockwise ? 1 : -1;
    area = clockwise ? area : -area;
    // Edge k lies opposite corner k; its value weighs that corner's colour.
    Edge e[3] = {{p1, p2, sign, topLeft(p1, p2, clockwise) ? 0 : -1},
                 {p2, p0, sign, topLeft(p2, p0, clockwise) ? 0 : -1},
                 {p0, p1, sign, topLeft(p0, p1, clockwise) ? 0 : -1}};

    std::int64_t minY = std::min({p0.y, p1.y, p2.y}) / kSub, maxY = std::max({p0.y, p1.y, p2.y}) / kSub;
    std::int64_t minX = std::min({p0.x, p1.x, p2.x}) / kSub, maxX = std::max({p0.x, p1.x, p2.x}) / kSub;
    std::int64_t y0 = std::max<std::int64_t>(minY, clip.y), y1 = std::min<std::int64_t>(maxY, clip.y + clip.h);
    std::int64_t x0 = std::max<std::int64_t>(minX, clip.x), x1 = std::min<std::int64_t>(maxX, clip.x + clip.w);
    if (y1 <= y0 || x1 <= x0) return;

    const SDL_Color c[3] = {v0.color, v1.color, v2.color};
    bool uniform = std::equal(&c[0].r, &c[0].r + 4, &c[1].r) && std::equal(&c[0].r, &c[0].r + 4, &c[2].r);
    Uint32 flat = fmt.pack(c[0]);
    if (uniform && c[0].a == 0) return;
    std::int64_t step[3] = {e[0].step(), e[1].step(), e[2].step()};
    Uint32 channel[3][4];
    for (int k = 0; k < 3; ++k) channel[k][0] = c[k].r, channel[k][1] = c[k].g, channel[k][2] = c[k].b, channel[k][3] = c[k].a;
    bool same[4];
    Uint32 value[4];
    for (int ch = 0; ch < 4; ++ch) {
        same[ch] = channel[0][ch] == channel[1][ch] && channel[0][ch] == channel[2][ch];
        value[ch] = channel[0][ch];
    }
    bool small = area <= (std::int64_t{1} << 31) / 256;

    for (std::int64_t y = y0; y < y1; ++y) {
        std::int64_t w[3] = {e[0].at(0, y), e[1].at(0, y), e[2].at(0, y)};
        std::int64_t lo = x0, hi = x1 - 1;
        for (int k = 0; k < 3; ++k) narrow(w[k], step[k], e[k].bias, lo, hi);
        if (hi < lo) continue;
        Uint32* row = reinterpret_cast<Uint32*>(pixels + y * pitch);
        if (uniform) {
            if (flat >> 24 == 255) std::fill(row + lo, row + hi + 1, flat);
            else for (std::int64_t x = lo; x <= hi; ++x) blend(row[x], flat);
            continue;
        }
        for (int k = 0; k < 3; ++k) w[k] += step[k] * lo;
        for (std::int64_t x = lo; x <= hi; ++x) {
            // A channel the three corners share stays that value; the others are weighed by
            // the edges, in 32 bits where the sums fit (the usual case, and much faster).
            auto mix = [&](int ch) -> Uint32 {
                if (same[ch]) return value[ch];
                std::int64_t sum = w[0] * channel[0][ch] + w[1] * channel[1][ch] + w[2] * channel[2][ch];
                return small ? static_cast<Uint32>(sum) / static_cast<Uint32>(area) : static_cast<Uint32>(sum / area);
            };
            Uint32 a = mix(3);
            if (a != 0)
                blend(row[x], (a << 24) | (mix(0) << fmt.r) | (mix(1) << fmt.g) | (mix(2) << fmt.b));
            for (int k = 0; k < 3; ++k) w[k] += step[k];
        }
    }
}

// The software renderer draws two triangles in a row that make an upright rectangle of one
// colour, split along the diagonal from its top left to its bottom right, as a filled
// rectangle: its corners cut to whole pixels, at least a pixel across, blended its own way.
bool formsRect(const SDL_Vertex* v, const int* first, const int* second, SDL_FRect& rect) {
    int shared[2], count = 0, p = -1, q = -1;
    for (int k = 0; k < 3; ++k) {
        bool inFirst = second[k] == first[0] || second[k] == first[1] || second[k] == first[2];
        if (inFirst && count < 2) shared[count++] = second[k];
        else if (!inFirst) q = second[k];
    }
    if (count != 2 || q < 0) return false;
    for (int k = 0; k < 3; ++k)
        if (first[k] != shared[0] && first[k] != shared[1]) p = first[k];
    if (p < 0) return false;
    auto same = [&](int a, int b) {
        const SDL_Color &x = v[a].color, &y = v[b].color;
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    if (!same(p, q) || !same(p, shared[0]) || !same(p, shared[1])) return false;
    SDL_FPoint s1 = v[shared[0]].position, s2 = v[shared[1]].position, a = v[p].position, b = v[q].position;
    bool corners = (a.x == s1.x && a.y == s2.y && b.x == s2.x && b.y == s1.y) ||
                   (a.x == s2.x && a.y == s1.y && b.x == s1.x && b.y == s2.y);
    if (!corners || (s2.x - s1.x) * (s2.y - s1.y) <= 0) return false;
    rect = {std::min(s1.x, s2.x), std::min(s1.y, s2.y), std::abs(s2.x - s1.x), std::abs(s2.y - s1.y)};
    return true;
}

void fillRect(Uint8* pixels, int pitch, const SDL_Rect& clip, const Format& fmt, const SDL_FRect& f, SDL_Color c) {
    SDL_Rect r{static_cast<int>(f.x), static_cast<int>(f.y), std::max(static_cast<int>(f.w), 1),
               std::max(static_cast<int>(f.h), 1)};
    SDL_Rect cut;
    if (!SDL_IntersectRect(&r, &clip, &cut)) return;
    // Source over destination with the colour weighed by its alpha first, every share cut to
    // a whole value on its own.
    Uint32 a = c.a, keep = 255 - a;
    if (a == 0) return;  // every pixel stays as it is
    Uint32 pr = c.r * a / 255, pg = c.g * a / 255, pb = c.b * a / 255;
    for (int y = cut.y; y < cut.y + cut.h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(pixels + y * pitch);
        if (a == 255) {
            std::fill(row + cut.x, row + cut.x + cut.w, fmt.pack(c));
            continue;
        }
        for (int x = cut.x; x < cut.x + cut.w; ++x) {
            Uint32 d = row[x];
            auto mix = [&](int shift, Uint32 pre) { return (pre + ((d >> shift) & 0xff) * keep / 255) << shift; };
            row[x] = mix(fmt.r, pr) | mix(fmt.g, pg) | mix(fmt.b, pb) | mix(24, a);
        }
    }
}

}  // namespace

bool fillTriangles(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* vertices, int vertexCount,
                   const int* indices, int indexCount) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4 || !surface->pixels) return false;
    const SDL_PixelFormat* f = surface->format;
    if (f->Amask != 0xff000000u || f->Gmask != 0x0000ff00u) return false;
    bool argb = f->Rmask == 0x00ff0000u && f->Bmask == 0x000000ffu;
    bool abgr = f->Rmask == 0x000000ffu && f->Bmask == 0x00ff0000u;
    if (!argb && !abgr) return false;
    Format fmt{argb ? 16 : 0, 8, argb ? 0 : 16};

    SDL_Rect bounds{0, 0, surface->w, surface->h}, cut;
    if (!SDL_IntersectRect(&clip, &bounds, &cut)) return true;
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    auto triangle = [&](const int* t) { fillOne(pixels, surface->pitch, cut, fmt, vertices[t[0]], vertices[t[1]], vertices[t[2]]); };
    // Each triangle waits for the next one, to be drawn together with it where they make a rectangle.
    const int* waiting = nullptr;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int* t = indices + i;
        if (std::any_of(t, t + 3, [&](int k) { return k < 0 || k >= vertexCount; })) continue;
        SDL_FRect rect;
        if (waiting && formsRect(vertices, waiting, t, rect)) {
            fillRect(pixels, surface->pitch, cut, fmt, rect, vertices[t[0]].color);
            waiting = nullptr;
            continue;
        }
        if (waiting) triangle(waiting);
        waiting = t;
    }
    if (waiting) triangle(waiting);
    return true;
}

}  // namespace lh::render
