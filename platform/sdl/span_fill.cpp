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
inline void blend(Uint32& dst, Uint32 src) {
    Uint32 alpha = src >> 24;
    if (alpha == 0) return;
    dst = alpha == 255 ? src : weighed(src | 0xff000000u, alpha) + weighed(dst, 255 - alpha);
}

// A run of pixels blended with one colour: its share is the same for every pixel.
void blendSpan(Uint32* from, Uint32* to, Uint32 src) {
    Uint32 alpha = src >> 24;
    if (alpha == 255) {
        std::fill(from, to, src);
        return;
    }
    Uint32 share = weighed(src | 0xff000000u, alpha), keep = 255 - alpha;
    for (Uint32* p = from; p != to; ++p) *p = share + weighed(*p, keep);
}

// The colour across a triangle: each channel the corners do not share is their values weighed
// by the edges' values at the pixel (each edge weighing the corner it faces), over the area.
// Along a row the weighted sum changes by the same amount from pixel to pixel and stays
// non-negative inside, so each channel walks its quotient: a division a row, none a pixel.
class Shading {
public:
    Shading(const SDL_Color (&corners)[3], std::int64_t area, const Format& fmt) : area_(area) {
        const int shift[4] = {fmt.r, fmt.g, fmt.b, 24};
        for (int ch = 0; ch < 4; ++ch) {
            const Uint8 v0 = (&corners[0].r)[ch], v1 = (&corners[1].r)[ch], v2 = (&corners[2].r)[ch];
            if (v0 == v1 && v0 == v2) fixed_ |= static_cast<Uint32>(v0) << shift[ch];
            else channels_[count_++] = {shift[ch], {v0, v1, v2}, 0, 0, 0, {0, 0}};
        }
    }

    // Every corner the same colour: that colour, in place.
    bool uniform() const { return count_ == 0; }
    Uint32 colour() const { return fixed_; }

    // Readies the walk from the first row, along edges opposite each corner.
    void start(const EdgeLine (&edges)[3]) {
        for (int i = 0; i < count_; ++i) {
            Channel& c = channels_[i];
            for (int k = 0; k < 3; ++k) {
                c.rowSum += edges[k].at * c.weight[k];
                c.rowStep += edges[k].row * c.weight[k];
                c.column += edges[k].column * c.weight[k];
            }
            c.columnStep = split(c.column, area_);
        }
    }

    // Pixels lo to hi of the current row.
    void fill(Uint32* row, std::int64_t lo, std::int64_t hi) const {
        QuotientWalk walk[4];
        for (int i = 0; i < count_; ++i) {
            const Channel& c = channels_[i];
            walk[i] = {split(c.rowSum + c.column * lo, area_), c.columnStep, area_};
        }
        if (count_ == 1 && channels_[0].shift == 24) {  // a rim fading out: only alpha changes
            for (std::int64_t x = lo; x <= hi; ++x, walk[0].next())
                blend(row[x], fixed_ | static_cast<Uint32>(walk[0].at.q) << 24);
            return;
        }
        for (std::int64_t x = lo; x <= hi; ++x) {
            Uint32 src = fixed_;
            for (int i = 0; i < count_; ++i) {
                src |= static_cast<Uint32>(walk[i].at.q) << channels_[i].shift;
                walk[i].next();
            }
            blend(row[x], src);
        }
    }
    void nextRow() {
        for (int i = 0; i < count_; ++i) channels_[i].rowSum += channels_[i].rowStep;
    }

private:
    struct Channel {
        int shift;
        std::int64_t weight[3];  // the corners' values
        std::int64_t rowSum;     // the weighted sum at column 0 of the current row
        std::int64_t rowStep;    // its change from row to row
        std::int64_t column;     // its change from column to column
        Split columnStep;        // that change over the area
    };
    std::int64_t area_;
    Channel channels_[4];
    int count_ = 0;
    Uint32 fixed_ = 0;  // the channels the corners share, in place
};

// Where a sloping edge holds on each row: a pixel x is inside while f + column * x >= 0, f
// being the edge's value at column 0 plus the bias that leaves out pixels on edges that are
// not top or left ones. An edge whose value grows along the row gives the row its first
// column, ceil(-f / column); one whose value falls its last, floor(f / -column). Both are
// walked from row to row.
struct SideBound {
    QuotientWalk walk;

    SideBound() = default;
    SideBound(const EdgeLine& e, std::int64_t bias, bool manyRows) {
        std::int64_t divisor = std::abs(e.column);
        walk = {split(e.at + bias, divisor), manyRows ? split(e.row, divisor) : Split{0, 0}, divisor};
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

void fillOne(Uint8* pixels, int pitch, const SDL_Rect& clip, const Format& fmt, const SDL_Vertex& v0,
             const SDL_Vertex& v1, const SDL_Vertex& v2) {
    const Corner p[3] = {corner(v0), corner(v1), corner(v2)};
    std::int64_t minY = std::min({p[0].y, p[1].y, p[2].y}) / kSub, maxY = std::max({p[0].y, p[1].y, p[2].y}) / kSub;
    std::int64_t minX = std::min({p[0].x, p[1].x, p[2].x}) / kSub, maxX = std::max({p[0].x, p[1].x, p[2].x}) / kSub;
    std::int64_t y0 = std::max<std::int64_t>(minY, clip.y), y1 = std::min<std::int64_t>(maxY, clip.y + clip.h);
    std::int64_t x0 = std::max<std::int64_t>(minX, clip.x), x1 = std::min<std::int64_t>(maxX, clip.x + clip.w);
    if (y1 <= y0 || x1 <= x0) return;
    std::int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (area == 0) return;
    bool clockwise = area > 0;
    std::int64_t sign = clockwise ? 1 : -1;
    area = clockwise ? area : -area;

    const SDL_Color colours[3] = {v0.color, v1.color, v2.color};
    Shading shading(colours, area, fmt);
    if (shading.uniform() && shading.colour() >> 24 == 0) return;

    // Edge k lies opposite corner k; its value weighs that corner's colour.
    EdgeLine line[3] = {{p[1], p[2], sign, y0}, {p[2], p[0], sign, y0}, {p[0], p[1], sign, y0}};
    const std::int64_t bias[3] = {topLeft(p[1], p[2], clockwise) ? 0 : -1, topLeft(p[2], p[0], clockwise) ? 0 : -1,
                                  topLeft(p[0], p[1], clockwise) ? 0 : -1};
    // An edge along a row (there is at most one) only tells which rows are inside. Of a
    // triangle cut by the clip's sides, the rows where an edge leaves none of the clip's
    // columns are passed over too: a rising edge must hold at the last column, a falling one
    // at the first.
    std::int64_t from = y0, to = y1;
    bool cutAcross = x0 > minX || x1 < maxX;
    for (int k = 0; k < 3; ++k) {
        const EdgeLine& e = line[k];
        std::int64_t f = e.at + bias[k];
        if (e.column == 0 || cutAcross) f += e.column * (e.column > 0 ? x1 - 1 : x0);
        else continue;
        if (!cutRows(f, e.row, y0, from, to)) return;
    }
    for (EdgeLine& e : line) e.skipRows(from - y0);
    y0 = from;
    y1 = to;

    // Of the other two or three, those rising along the row give its first column and those
    // falling its last; a side with one edge walks it twice, which changes nothing.
    bool manyRows = y1 - y0 > 1;
    SideBound rising[2], falling[2];
    int risingCount = 0, fallingCount = 0;
    for (int k = 0; k < 3; ++k) {
        if (line[k].column > 0) rising[risingCount++] = SideBound(line[k], bias[k], manyRows);
        else if (line[k].column < 0) falling[fallingCount++] = SideBound(line[k], bias[k], manyRows);
    }
    if (risingCount == 1) rising[1] = rising[0];
    if (fallingCount == 1) falling[1] = falling[0];
    if (!shading.uniform()) shading.start(line);

    auto* row = reinterpret_cast<Uint32*>(pixels + y0 * pitch);
    for (std::int64_t y = y0;; ++y) {
        std::int64_t lo = std::max({x0, rising[0].first(), rising[1].first()});
        std::int64_t hi = std::min({x1 - 1, falling[0].last(), falling[1].last()});
        if (lo <= hi) {
            if (shading.uniform()) blendSpan(row + lo, row + hi + 1, shading.colour());
            else shading.fill(row, lo, hi);
        }
        if (y + 1 == y1) break;
        for (SideBound& s : rising) s.walk.next();
        for (SideBound& s : falling) s.walk.next();
        shading.nextRow();
        row = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(row) + pitch);
    }
}

bool sameColour(const SDL_Vertex& a, const SDL_Vertex& b) {
    return std::memcmp(&a.color, &b.color, sizeof a.color) == 0;
}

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
