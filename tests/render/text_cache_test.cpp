// Text lines: one font per style serves every size, and a line comes out as it would from a
// font opened at its own size, whatever sizes were drawn before it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "platform/sdl/text_cache.h"

namespace lh::render {
namespace {

// The line's pixels, read back from its texture.
std::vector<Uint32> pixelsOf(SDL_Renderer* sdl, const TextCache::Line& line) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    SDL_Rect at{0, 0, line.w, line.h};
    SDL_RenderCopy(sdl, line.texture, nullptr, &at);
    std::vector<Uint32> out(static_cast<size_t>(line.w) * line.h);
    SDL_RenderReadPixels(sdl, &at, SDL_PIXELFORMAT_ARGB8888, out.data(), line.w * 4);
    return out;
}

// The same line from a font opened at that size alone.
std::vector<Uint32> alone(SDL_Renderer* sdl, const FontFiles& files, const std::string& text, int size, bool bold, int& w,
                          int& h) {
    TTF_Font* f = TTF_OpenFont((bold ? files.bold : files.regular).c_str(), size);
    if (!f) return {};
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(f);
    if (!s) return {};
    TextCache::Line line{SDL_CreateTextureFromSurface(sdl, s), s->w, s->h};
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    w = line.w;
    h = line.h;
    std::vector<Uint32> out = pixelsOf(sdl, line);
    SDL_DestroyTexture(line.texture);
    return out;
}

TEST(TextCache, ALineAtAnySizeIsTheLineOfAFontOpenedAtThatSize) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 400, 120, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    FontFiles files;
    {
        TextCache cache(sdl, files);
        struct Case {
            std::string text;
            int size;
            bool bold;
        };
        // Sizes up and down and back, both styles in turn, as a screen's texts come.
        const std::vector<Case> cases = {{"The moon box", 16, false}, {"III", 20, true},     {"Brass key", 10, false},
                                         {"Score", 14, true},         {"Back", 12, false},   {"The door is open!", 40, true},
                                         {"Oil can", 9, false},       {"Lanternhall", 16, true}, {"0:48", 14, false}};
        for (const Case& c : cases) {
            const TextCache::Line* line = cache.get(c.text, c.size, c.bold);
            ASSERT_NE(line, nullptr) << c.text;
            std::vector<Uint32> got = pixelsOf(sdl, *line);
            int w = 0, h = 0;
            std::vector<Uint32> want = alone(sdl, files, c.text, c.size, c.bold, w, h);
            ASSERT_FALSE(want.empty()) << c.text;
            EXPECT_EQ(line->w, w) << c.text;
            EXPECT_EQ(line->h, h) << c.text;
            EXPECT_TRUE(got == want) << c.text << " at " << c.size << (c.bold ? " bold" : "");
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace lh::render
