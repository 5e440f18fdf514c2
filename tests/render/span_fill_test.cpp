/*
 * Checks fillTriangles pixel for pixel against SDL's own software renderer, which serves as the
 * reference. Each drawing test gathers triangles from random corners, the game's mesh builders or
 * a table of awkward shapes, and hands them to expectSamePixels. That paints two surfaces with the
 * same background, draws on one with each routine and reports how many pixels differ. The tests
 * repeat this for two 32-bit formats with alpha and for different clip rectangles. The last test
 * covers surfaces that fillTriangles must refuse.
 */
#include "platform/sdl/span_fill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/mesh.h"

namespace lh::render {
namespace {

// Every three indices make one triangle, and they are drawn in list order, so later triangles
// blend over earlier ones.
struct Triangles {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// A surface of the format, painted with a pattern of colours and alphas to blend over.
SDL_Surface* patterned(int w, int h, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Mixes opaque and partly transparent pixels: (0, 0) gives 0 and so 255, while (1, 0)
            // gives 7, not a multiple of 4, and so alpha 13. Blending has to be right over both
            // kinds.
            Uint8 a = static_cast<Uint8>((x * 7 + y * 3) % 4 == 0 ? 255 : (x * 13 + y * 5) & 255);
            // The pitch is in bytes and may exceed the width times 4, so the row is found on a
            // byte pointer before the cast to whole pixels.
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x * 3), static_cast<Uint8>(y * 5),
                            static_cast<Uint8>(x ^ y), a);
        }
    return s;
}

// A new surface with the same format and pixels; the caller must free it.
SDL_Surface* copyOf(SDL_Surface* s) { return SDL_ConvertSurfaceFormat(s, s->format->format, 0); }

// The same triangles through SDL's software renderer.
void drawWithSdl(SDL_Surface* s, const SDL_Rect& clip, const Triangles& t) {
    // The renderer draws straight into the surface's pixels, so nothing has to be read back
    // afterwards.
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    // Geometry without a texture takes the renderer's draw blend mode, which starts as no
    // blending; without this line the colours would replace the background.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r, &clip);
    SDL_RenderGeometry(r, nullptr, t.vertices.data(), static_cast<int>(t.vertices.size()), t.indices.data(),
                       static_cast<int>(t.indices.size()));
    // SDL may queue drawing commands, so they are carried out before the renderer is destroyed.
    SDL_RenderFlush(r);
    SDL_DestroyRenderer(r);
}

// How many pixels differ, and where the first one is.
std::string differences(SDL_Surface* a, SDL_Surface* b) {
    int count = 0;
    std::string first;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            Uint32 pa = reinterpret_cast<Uint32*>(static_cast<Uint8*>(a->pixels) + y * a->pitch)[x];
            Uint32 pb = reinterpret_cast<Uint32*>(static_cast<Uint8*>(b->pixels) + y * b->pitch)[x];
            // The count goes up for each differing pixel, but only the first, met while it is
            // still 0, is written out.
            if (pa != pb && count++ == 0) {
                char text[96];
                // The labels rely on the order of the arguments: a is SDL's surface and b is ours.
                std::snprintf(text, sizeof text, " first at (%d, %d): %08x here, %08x from SDL", x, y, pb, pa);
                first = text;
            }
        }
    return count == 0 ? "" : std::to_string(count) + " pixels differ;" + first;
}

void expectSamePixels(const Triangles& t, const SDL_Rect& clip, Uint32 format, const std::string& what) {
    SDL_Surface* sdl = patterned(160, 120, format);
    // Copied before anything is drawn, so both routines blend over the same background.
    SDL_Surface* ours = copyOf(sdl);
    drawWithSdl(sdl, clip, t);
    // A true result means that the triangles were drawn; false would leave the surface to the
    // caller, with nothing to compare.
    ASSERT_TRUE(fillTriangles(ours, clip, t.vertices.data(), static_cast<int>(t.vertices.size()), t.indices.data(),
                              static_cast<int>(t.indices.size())));
    EXPECT_EQ(differences(sdl, ours), "") << what << " in " << SDL_GetPixelFormatName(format);
    SDL_FreeSurface(sdl);
    SDL_FreeSurface(ours);
}

SDL_Vertex vertex(float x, float y, SDL_Color c) { return SDL_Vertex{{x, y}, c, {0, 0}}; }

TEST(SpanFill, RandomTrianglesMatchTheSoftwareRenderer) {
    // A fixed seed, so a failing round comes up again on the next run.
    std::mt19937 rng(7);
    // Scaled below to about -28 to 140 across and -22 to 110 down, so some corners fall off the
    // left and top of the 160 by 120 surface.
    std::uniform_real_distribution<float> pos(-40, 200);
    std::uniform_int_distribution<int> byte(0, 255);
    auto colour = [&] {
        return SDL_Color{static_cast<Uint8>(byte(rng)), static_cast<Uint8>(byte(rng)), static_cast<Uint8>(byte(rng)),
                         static_cast<Uint8>(byte(rng) < 40 ? 255 : byte(rng))};
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32}) {
        for (int round = 0; round < 40; ++round) {
            Triangles t;
            // Odd rounds give each corner its own colour, even rounds one colour to the whole
            // triangle, so both flat and blended fills are compared.
            bool gradient = round % 2 == 1;
            for (int k = 0; k < 30; ++k) {
                SDL_Color c = colour();
                for (int v = 0; v < 3; ++v) {
                    t.indices.push_back(static_cast<int>(t.vertices.size()));
                    t.vertices.push_back(vertex(pos(rng) * 0.7f, pos(rng) * 0.55f, gradient ? colour() : c));
                }
            }
            // Upright rectangles as two triangles from each corner: SDL fills some as rectangles.
            for (int k = 0; round % 4 == 3 && k < 12; ++k) {
                // The width and height run from about -12 to 60, so some rectangles are turned
                // over, with the second corner left of or above the first.
                float x0 = pos(rng) * 0.7f, y0 = pos(rng) * 0.55f, x1 = x0 + pos(rng) * 0.3f, y1 = y0 + pos(rng) * 0.3f;
                SDL_Color c = colour();
                int base = static_cast<int>(t.vertices.size()), start = k % 4;
                for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) t.vertices.push_back(vertex(x, y, c));
                // Starting at another corner changes the diagonal: start 0 gives 0,1,2 and 0,2,3,
                // split from corner 0 to 2, while start 1 gives 1,2,3 and 1,3,0, split from 1 to
                // 3.
                for (int corner : {0, 1, 2, 0, 2, 3}) t.indices.push_back(base + (start + corner) % 4);
            }
            SDL_Rect clip = round % 3 == 0 ? SDL_Rect{0, 0, 160, 120} : SDL_Rect{13, 9, 101, 77};
            expectSamePixels(t, clip, format, "round " + std::to_string(round));
        }
    }
}

TEST(SpanFill, FeatheredOutlinesAndStrokesMatchTheSoftwareRenderer) {
    // The game's own meshes: shared edges, thin rims fading to nothing, mitred corners.
    std::vector<Point> star;
    for (int i = 0; i < 10; ++i) {
        // Outer and inner corners alternate, 36 degrees apart; the extra 0.1 radian tilts the star
        // so that its corners avoid the axes.
        double r = i % 2 ? 17 : 50, a = i * M_PI / 5 + 0.1;
        star.push_back({80 + r * std::cos(a), 60 + r * std::sin(a)});
    }
    // One mesh for all the shapes, so they overlap and blend in the order they are added.
    Mesh mesh;
    addFill(mesh, star, SDL_Color{200, 120, 40, 255});
    addFill(mesh, {{10.5, 10.25}, {150.75, 20}, {140, 110.5}, {20, 100}}, SDL_Color{30, 90, 220, 140});
    addStroke(mesh, {{5, 115}, {80, 3}, {155, 115}}, false, 3.5f, SDL_Color{250, 250, 250, 200});
    addStroke(mesh, {{30, 30}, {31, 90}}, false, 0.4f, SDL_Color{0, 0, 0, 255});
    addGradientBand(mesh, cleanOutline(star), {{0, 0}, {3, 3}, {6, 6}},
                    {SDL_Color{255, 255, 0, 180}, SDL_Color{255, 255, 0, 60}, SDL_Color{255, 255, 0, 0}});
    Triangles t{mesh.vertices, mesh.indices};
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32}) {
        expectSamePixels(t, SDL_Rect{0, 0, 160, 120}, format, "the whole surface");
        // Columns 40 to 109 and rows 30 to 79, which cut through the star and the shapes around
        // it.
        expectSamePixels(t, SDL_Rect{40, 30, 70, 50}, format, "a clip rectangle");
    }
}

TEST(SpanFill, LargeThinAndClippedTrianglesMatchTheSoftwareRenderer) {
    // Far corners (edge bounds walked from far outside, sums past 32 bits), slivers and
    // triangles cut by the clip's sides, with one colour, a fading alpha and every channel changing.
    const SDL_Color a{250, 10, 120, 255}, b{20, 200, 90, 0}, c{90, 60, 250, 170};
    // These two differ in alpha alone, whereas a, b and c differ in every channel.
    const SDL_Color fade{200, 150, 30, 0}, full{200, 150, 30, 255};
    struct Case {
        const char* what;
        float x0, y0, x1, y1, x2, y2;
        SDL_Color c0, c1, c2;
    } cases[] = {
        {"corners far outside", -3000, -2000, 4000, 5, -10, 2500, a, b, c},
        {"corners far outside, fading", -3000, -2000, 4000, 5, -10, 2500, fade, full, full},
        {"corners farther, fading", -9000, -7000, 12000, 5, -10, 9000, fade, full, full},
        {"one colour, far outside", 2500, -900, 90, 119, -800, 3000, c, c, c},
        {"a sliver across the clip's corner", -400, 95, 180, -30, -399, 97, full, fade, full},
        {"a sliver from far below", 61, 3000, 62, -5, 63, 3000, a, c, b},
        {"a sliver along a row", -50, 40.5f, 230, 41.9f, -50, 42.2f, full, full, fade},
        {"flat top, cut at both sides", -90, 10, 250, 10, 80, 400, c, c, c},
        {"flat bottom, cut at both sides", 80, -300, 250, 110, -90, 110, a, b, c},
        {"an upright edge beside the clip", 5, -20, 5, 140, 70, 60, fade, full, full},
    };
    for (const Case& k : cases) {
        Triangles t;
        t.vertices = {vertex(k.x0, k.y0, k.c0), vertex(k.x1, k.y1, k.c1), vertex(k.x2, k.y2, k.c2)};
        t.indices = {0, 1, 2, 2, 1, 0};  // both windings, the second over the first
        for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32}) {
            expectSamePixels(t, SDL_Rect{0, 0, 160, 120}, format, k.what);
            // The smaller clip starts at column 13, so the upright edge at column 5 is visible in
            // the first comparison and cut away in this one.
            expectSamePixels(t, SDL_Rect{13, 9, 101, 77}, format, std::string(k.what) + ", clipped");
        }
    }
}

TEST(SpanFill, LeavesSurfacesItCannotDrawOnToTheCaller) {
    // The triangle lies wholly inside the 16 by 16 surfaces and the clip, so only the pixel format
    // can be the reason for a refusal.
    SDL_Vertex v[3] = {vertex(0, 0, {255, 0, 0, 255}), vertex(10, 0, {255, 0, 0, 255}), vertex(0, 10, {255, 0, 0, 255})};
    int idx[3] = {0, 1, 2};
    SDL_Surface* rgb565 = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 16, SDL_PIXELFORMAT_RGB565);
    // Also 32 bits per pixel but without an alpha channel, so the pixel size alone must not
    // decide.
    SDL_Surface* noAlpha = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888);
    EXPECT_FALSE(fillTriangles(rgb565, {0, 0, 16, 16}, v, 3, idx, 3));
    EXPECT_FALSE(fillTriangles(noAlpha, {0, 0, 16, 16}, v, 3, idx, 3));
    SDL_FreeSurface(rgb565);
    SDL_FreeSurface(noAlpha);
}

}  // namespace
}  // namespace lh::render
