#include "span_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// A whole quotient and its remainder: value = q * divisor + r, with 0 <= r < divisor.
struct Split {
    std::int64_t q, r;
};

Split split(std::int64_t value, std::int64_t divisor) {  // divisor > 0
    std::int64_t q = floorDiv(value, divisor);
    return {q, value - q * divisor};
}

// The whole quotient of a value that changes by the same amount at each step, over a fixed
// divisor: kept with its remainder, a step costs two additions and no division.
struct QuotientWalk {
    Split at, step;
    std::int64_t divisor;

    void next() {
        at.r += step.r;
        std::int64_t carry = at.r >= divisor;  // without a branch: it goes either way
        at.q += step.q + carry;
        at.r -= divisor & -carry;
    }
};

// An edge as a function of the pixel: its value at the centre of pixel (x, y) is
// at + column * x + row * (y - y0), positive inside.
struct EdgeLine {
    std::int64_t at, column, row;

    EdgeLine() = default;
    EdgeLine(Corner a, Corner b, std::int64_t sign, std::int64_t y0) {
        std::int64_t cx = kSub / 2, cy = y0 * kSub + kSub / 2;
        at = sign * ((b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x));
        column = -sign * (b.y - a.y) * kSub;
        row = sign * (b.x - a.x) * kSub;
    }
    void skipRows(std::int64_t rows) { at += row * rows; }
};

struct Format {
    int r, g, b;  // channel shifts; alpha is the top byte
    Uint32 pack(SDL_Color c) const {
        return (Uint32{c.a} << 24) | (Uint32{c.r} << r) | (Uint32{c.g} << g) | (Uint32{c.b} << b);
    }
};

// Each of the four channels of a pixel weighed by a share out of 256 and cut to a whole value
// on its own: two channels at a time in one multiplication, with room for each product.
inline Uint32 weighed(Uint32 pixel, Uint32 share) {
    Uint32 lowPair = ((pixel & 0x00ff00ffu) * share >> 8) & 0x00ff00ffu;
    Uint32 highPair = (((pixel >> 8) & 0x00ff00ffu) * share >> 8) & 0x00ff00ffu;
    return lowPair | highPair << 8;
}

// Source over destination with the source's alpha, rounded as SDL's blitter rounds: each
// channel's two shares cut to whole values apart, the source's alpha counting as full. A
// channel's two shares add up to less than 255, so no channel carries into the next.
inline Uint32 over(Uint32 dst, Uint32 src) {
    Uint32 alpha = src >> 24;
    Uint32 mixed = weighed(src | 0xff000000u, alpha) + weighed(dst, 255 - alpha);
    return alpha == 0 ? dst : alpha == 255 ? src : mixed;
}

// Division by a fixed divisor done as multiplication, for dividends below 2^32: the quotient
// is the top 64 bits of the dividend times ceil(2^64 / divisor), which is exact for every
// dividend and divisor below 2^32 (the product's error stays under one part in the divisor).
class Reciprocal {
public:
    explicit Reciprocal(std::uint64_t divisor) : m_(UINT64_MAX / divisor + 1) {}  // 2 <= divisor < 2^32
    std::uint64_t quotient(std::uint64_t n) const {  // n < 2^32: the top half of n * m_, in two halves
        return ((m_ >> 32) * n + (((m_ & 0xffffffffu) * n) >> 32)) >> 32;
    }

private:
    std::uint64_t m_;
};

// What the pixels of a row become, by the colours of the triangle's corners: each painter
// paints the pixels lo to hi of a row and moves to the next row.

// One opaque colour.
struct Opaque {
    Uint32 colour;

    void paint(Uint32* row, std::int64_t lo, std::int64_t hi) const { std::fill(row + lo, row + hi + 1, colour); }
    void nextRow() {}
};

// One colour blended over: its share is the same for every pixel.
struct Translucent {
    Uint32 share, keep;

    explicit Translucent(Uint32 colour)
        : share(weighed(colour | 0xff000000u, colour >> 24)), keep(255 - (colour >> 24)) {}
    void paint(Uint32* row, std::int64_t lo, std::int64_t hi) const {
        for (Uint32* p = row + lo, *end = row + hi + 1; p != end; ++p) *p = share + weighed(*p, keep);
    }
    void nextRow() {}
};

// The colour across a triangle: each channel the corners do not share is their values weighed
// by the edges' values at the pixel (each edge weighing the corner it faces), over the area.
// The weighted sum changes by the same amount from pixel to pixel and from row to row, and
// inside it is never negative and at most 255 times the area.
struct ChannelSum {
    std::int64_t rowSum = 0;   // at column 0 of the current row
    std::int64_t rowStep = 0;  // from row to row
    std::int64_t column = 0;   // from column to column

    ChannelSum() = default;
    ChannelSum(const EdgeLine (&edges)[3], const std::int64_t (&weight)[3]) {
        for (int k = 0; k < 3; ++k) {
            rowSum += edges[k].at * weight[k];
            rowStep += edges[k].row * weight[k];
            column += edges[k].column * weight[k];
        }
    }
    std::int64_t at(std::int64_t x) const { return rowSum + column * x; }
    void nextRow() { rowSum += rowStep; }
};

// Areas below this keep 255 times the area below 2^32, where a quotient is a multiplication.
constexpr std::int64_t kSmallArea = std::int64_t{1} << 24;

// Only the alpha changes (a rim fading out), over a small area.
class Fading {
public:
    Fading(const EdgeLine (&edges)[3], const SDL_Color (&corners)[3], std::int64_t area, Uint32 colour)
        : alpha_(edges, {corners[0].a, corners[1].a, corners[2].a}), over_(static_cast<std::uint64_t>(area)),
          colour_(colour & 0x00ffffffu) {}
    void paint(Uint32* row, std::int64_t lo, std::int64_t hi) const {
        // Added modulo 2^64, which gives the same sums inside.
        auto sum = static_cast<std::uint64_t>(alpha_.at(lo)), step = static_cast<std::uint64_t>(alpha_.column);
        for (Uint32* p = row + lo, *end = row + hi + 1; p != end; ++p, sum += step)
            *p = over(*p, colour_ | static_cast<Uint32>(over_.quotient(sum)) << 24);
    }
    void nextRow() { alpha_.nextRow(); }

private:
    ChannelSum alpha_;
    Reciprocal over_;
    Uint32 colour_;
};

// Any of the channels change, over any area: the quotients are walked along the row, a
// division a row.
class Shading {
public:
    Shading(const EdgeLine (&edges)[3], const SDL_Color (&corners)[3], std::int64_t area, const Format& fmt)
        : area_(area) {
        const int shift[4] = {fmt.r, fmt.g, fmt.b, 24};
        for (int ch = 0; ch < 4; ++ch) {
            const Uint8 v0 = (&corners[0].r)[ch], v1 = (&corners[1].r)[ch], v2 = (&corners[2].r)[ch];
            if (v0 == v1 && v0 == v2) {
                fixed_ |= static_cast<Uint32>(v0) << shift[ch];
                continue;
            }
            shift_[count_] = shift[ch];
            sum_[count_] = ChannelSum(edges, {v0, v1, v2});
            columnStep_[count_] = split(sum_[count_].column, area);
            ++count_;
        }
    }
    void paint(Uint32* row, std::int64_t lo, std::int64_t hi) const {
        QuotientWalk walk[4];
        for (int i = 0; i < count_; ++i) walk[i] = {split(sum_[i].at(lo), area_), columnStep_[i], area_};
        for (Uint32* p = row + lo, *end = row + hi + 1; p != end; ++p) {
            Uint32 src = fixed_;
            for (int i = 0; i < count_; ++i) {
                src |= static_cast<Uint32>(walk[i].at.q) << shift_[i];
                walk[i].next();
            }
            *p = over(*p, src);
        }
    }
    void nextRow() {
        for (int i = 0; i < count_; ++i) sum_[i].nextRow();
    }

private:
    std::int64_t area_;
    int count_ = 0;
    int shift_[4];
    ChannelSum sum_[4];
    Split columnStep_[4];  // a sum's change from column to column, over the area
    Uint32 fixed_ = 0;     // the channels the corners share, in place
};

// Where a sloping edge holds on each row: a pixel x is inside while f + column * x >= 0, f
// being the edge's value at column 0 plus the bias that leaves out pixels on edges that are
// not top or left ones. An edge whose value grows along the row gives the row its first
// column, ceil(-f / column); one whose value falls its last, floor(f / -column). Both are
// walked from row to row.
struct SideBound {
    QuotientWalk walk;

    SideBound() = default;
    // From `rows` rows below the edge line's first row, for `count` rows.
    SideBound(const EdgeLine& e, std::int64_t bias, std::int64_t rows, std::int64_t count) {
        std::int64_t divisor = std::abs(e.column);
        walk = {split(e.at + e.row * rows + bias, divisor), count > 1 ? split(e.row, divisor) : Split{0, 0}, divisor};
    }
    std::int64_t first() const { return -walk.at.q; }
    std::int64_t last() const { return walk.at.q; }
};

// Cuts the rows [from, to) to those where f + row * (y - y0) >= 0. False when none is left.
bool cutRows(std::int64_t f, std::int64_t row, std::int64_t y0, std::int64_t& from, std::int64_t& to) {
    if (row > 0) from = std::max(from, y0 - floorDiv(f, row));  // ceil(-f / row) rows on
    else if (row < 0) to = std::min(to, y0 + floorDiv(f, -row) + 1);
    else if (f < 0) return false;
    return from < to;
}

// A triangle's pixels inside the clip rectangle, row by row.
class Triangle {
public:
    // False when it has none.
    bool setUp(const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2, const SDL_Rect& clip) {
        const Corner p[3] = {corner(v0), corner(v1), corner(v2)};
        std::int64_t minY = std::min({p[0].y, p[1].y, p[2].y}) / kSub, maxY = std::max({p[0].y, p[1].y, p[2].y}) / kSub;
        std::int64_t minX = std::min({p[0].x, p[1].x, p[2].x}) / kSub, maxX = std::max({p[0].x, p[1].x, p[2].x}) / kSub;
        y0_ = std::max<std::int64_t>(minY, clip.y), y1_ = std::min<std::int64_t>(maxY, clip.y + clip.h);
        x0_ = std::max<std::int64_t>(minX, clip.x), x1_ = std::min<std::int64_t>(maxX, clip.x + clip.w);
        if (y1_ <= y0_ || x1_ <= x0_) return false;
        area_ = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
        if (area_ == 0) return false;
        bool clockwise = area_ > 0;
        std::int64_t sign = clockwise ? 1 : -1;
        area_ *= sign;

        // Edge k lies opposite corner k; its value weighs that corner's colour.
        for (int k = 0; k < 3; ++k) {
            Corner a = p[(k + 1) % 3], b = p[(k + 2) % 3];
            line_[k] = EdgeLine(a, b, sign, y0_);
            bias_[k] = topLeft(a, b, clockwise) ? 0 : -1;
            top_[k] = std::min(a.y, b.y) / kSub;
            bottom_[k] = std::max(a.y, b.y) / kSub;
        }
        // An edge along a row (there is at most one) only tells which rows are inside. Of a
        // triangle cut by the clip's sides, the rows where an edge leaves none of the clip's
        // columns are passed over too: a rising edge must hold at the last column, a falling
        // one at the first.
        std::int64_t from = y0_, to = y1_;
        bool cutAcross = x0_ > minX || x1_ < maxX;
        for (int k = 0; k < 3; ++k) {
            const EdgeLine& e = line_[k];
            if (e.column != 0 && !cutAcross) continue;
            std::int64_t f = e.at + bias_[k] + e.column * (e.column > 0 ? x1_ - 1 : x0_);
            if (!cutRows(f, e.row, y0_, from, to)) return false;
        }
        for (EdgeLine& e : line_) e.skipRows(from - y0_);
        y0_ = from;
        y1_ = to;
        middle_ = std::max({std::min(p[0].y, p[1].y), std::min(p[1].y, p[2].y), std::min(p[0].y, p[2].y)}) / kSub;
        return true;
    }

    // Twice the area, in half pixels squared.
    std::int64_t area() const { return area_; }
    // The edges at the first row inside.
    const EdgeLine (&lines() const)[3] { return line_; }

    // No pixel centre lies on a corner's row, so every row is above the middle corner or below
    // it, and bounded by one edge rising along it (giving the first column) and one falling
    // (the last): the edges from the top corner above the middle one, those to the bottom
    // corner below it. The third edge on that side holds wherever the other one does.
    template <class Painter>
    void paint(Uint8* pixels, int pitch, Painter& painter) {
        SideBound bound[3];
        bool ready[3] = {false, false, false};
        auto boundOf = [&](int k, std::int64_t first) {
            if (!ready[k]) bound[k] = SideBound(line_[k], bias_[k], first - y0_, std::min(y1_, bottom_[k]) - first);
            ready[k] = true;
            return bound[k];
        };
        auto part = [&](std::int64_t first, std::int64_t end) {
            if (first >= end) return;
            int rising = -1, falling = -1;
            for (int k = 0; k < 3; ++k)
                if (top_[k] <= first && bottom_[k] >= end) (line_[k].column > 0 ? rising : falling) = k;
            if (rising < 0 || falling < 0) return;  // only where the arithmetic overflowed
            SideBound left = boundOf(rising, first), right = boundOf(falling, first);
            for (std::int64_t y = first; y < end; ++y) {
                std::int64_t lo = std::max(x0_, left.first()), hi = std::min(x1_ - 1, right.last());
                if (lo <= hi) painter.paint(reinterpret_cast<Uint32*>(pixels + y * pitch), lo, hi);
                left.walk.next();
                right.walk.next();
                painter.nextRow();
            }
            bound[rising] = left;  // the edge to the bottom corner goes on below the middle one
            bound[falling] = right;
        };
        part(y0_, std::min(y1_, middle_));
        part(std::max(y0_, middle_), y1_);
    }

private:
    std::int64_t x0_, x1_, y0_, y1_;  // the clip's columns and the rows inside, each end past the last
    std::int64_t area_, middle_;      // middle: the middle corner's row
    EdgeLine line_[3];
    std::int64_t bias_[3], top_[3], bottom_[3];  // bottom: the row past the edge's last
};

bool sameColour(SDL_Color a, SDL_Color b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameHue(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

void fillOne(Uint8* pixels, int pitch, const SDL_Rect& clip, const Format& fmt, const SDL_Vertex& v0,
             const SDL_Vertex& v1, const SDL_Vertex& v2) {
    const SDL_Color corners[3] = {v0.color, v1.color, v2.color};
    bool uniform = sameColour(corners[0], corners[1]) && sameColour(corners[0], corners[2]);
    if (uniform && corners[0].a == 0) return;
    Triangle t;
    if (!t.setUp(v0, v1, v2, clip)) return;
    Uint32 colour = fmt.pack(corners[0]);
    if (uniform && corners[0].a == 255) {
        Opaque painter{colour};
        t.paint(pixels, pitch, painter);
    } else if (uniform) {
        Translucent painter(colour);
        t.paint(pixels, pitch, painter);
    } else if (sameHue(corners[0], corners[1]) && sameHue(corners[0], corners[2]) && t.area() < kSmallArea) {
        Fading painter(t.lines(), corners, t.area(), colour);
        t.paint(pixels, pitch, painter);
    } else {
        Shading painter(t.lines(), corners, t.area(), fmt);
        t.paint(pixels, pitch, painter);
    }
}

bool sameColour(const SDL_Vertex& a, const SDL_Vertex& b) { return sameColour(a.color, b.color); }

// The software renderer draws two triangles in a row that make an upright rectangle of one
// colour, split along the diagonal from its top left to its bottom right, as a filled
// rectangle: its corners cut to whole pixels, at least a pixel across, blended its own way.
bool formsRect(const SDL_Vertex* v, const int* first, const int* second, SDL_FRect& rect) {
    // Most pairs differ in colour: the cheapest test goes first.
    if (!sameColour(v[first[0]], v[second[0]])) return false;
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
    if (!sameColour(v[p], v[q]) || !sameColour(v[p], v[shared[0]]) || !sameColour(v[p], v[shared[1]])) return false;
    SDL_FPoint s1 = v[shared[0]].position, s2 = v[shared[1]].position, a = v[p].position, b = v[q].position;
    bool corners = (a.x == s1.x && a.y == s2.y && b.x == s2.x && b.y == s1.y) ||
                   (a.x == s2.x && a.y == s1.y && b.x == s1.x && b.y == s2.y);
    if (!corners || (s2.x - s1.x) * (s2.y - s1.y) <= 0) return false;
    rect = {std::min(s1.x, s2.x), std::min(s1.y, s2.y), std::abs(s2.x - s1.x), std::abs(s2.y - s1.y)};
    return true;
}

// x / 255 for both 16-bit halves of a word, each at most 255 * 255: exact, with no division.
inline Uint32 pairOver255(Uint32 pair) {
    return ((pair + 0x00010001u + ((pair >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// A run of pixels under a colour already weighed by its alpha (share), each channel of the
// destination keeping keep / 255 of itself, cut to a whole value; a channel's two shares add
// up to at most 255.
void blendWeighedSpan(Uint32* from, Uint32* to, Uint32 share, Uint32 keep) {
    for (Uint32* p = from; p != to; ++p)
        *p = share + (pairOver255((*p & 0x00ff00ffu) * keep) | pairOver255((*p >> 8 & 0x00ff00ffu) * keep) << 8);
}

void fillRect(Uint8* pixels, int pitch, const SDL_Rect& clip, const Format& fmt, const SDL_FRect& f, SDL_Color c) {
    SDL_Rect r{static_cast<int>(f.x), static_cast<int>(f.y), std::max(static_cast<int>(f.w), 1),
               std::max(static_cast<int>(f.h), 1)};
    SDL_Rect cut;
    if (!SDL_IntersectRect(&r, &clip, &cut)) return;
    // Source over destination with the colour weighed by its alpha first, every share cut to
    // a whole value on its own.
    Uint32 a = c.a;
    if (a == 0) return;  // every pixel stays as it is
    Uint32 share = fmt.pack(SDL_Color{static_cast<Uint8>(c.r * a / 255), static_cast<Uint8>(c.g * a / 255),
                                      static_cast<Uint8>(c.b * a / 255), static_cast<Uint8>(a)});
    const int w = cut.w, h = cut.h;
    auto* row = reinterpret_cast<Uint32*>(pixels + cut.y * pitch) + cut.x;
    for (int y = 0; y < h; ++y, row = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(row) + pitch)) {
        if (a == 255) std::fill(row, row + w, share);
        else blendWeighedSpan(row, row + w, share, 255 - a);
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
    auto valid = [&](int k) { return static_cast<unsigned>(k) < static_cast<unsigned>(vertexCount); };
    // Each triangle waits for the next one, to be drawn together with it where they make a rectangle.
    const int* waiting = nullptr;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int* t = indices + i;
        if (!valid(t[0]) || !valid(t[1]) || !valid(t[2])) continue;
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
