// Text lines rendered once with SDL2_ttf and kept as textures. Glyphs are rendered white and
// tinted when drawn (colour and alpha modulation), so one texture serves every colour of a
// line, and a glow can draw the same texture in its own colour.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace lh::render {

struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class TextCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };

    TextCache(SDL_Renderer* renderer, FontFiles fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The line at that pixel size; none when it cannot be drawn (no font, empty text).
    // A font that cannot be opened is reported once on standard error.
    const Line* get(const std::string& text, int pixelSize, bool bold);
    // Called after each frame: when many lines are kept, those unused for a while go.
    void endFrame();
    size_t size() const { return lines_.size(); }

private:
    using Key = std::tuple<std::string, int, bool>;
    struct Entry {
        Line line;
        std::uint64_t lastUsed = 0;
    };
    // The style's font set to that size. One font is opened per style and sized for each line:
    // the hinter's look over the whole font, the slow part of a font's first glyph, is made
    // once per style and not again for every size a screen uses.
    TTF_Font* font(int pixelSize, bool bold);
    struct OpenFont {
        TTF_Font* font = nullptr;  // null: it could not be opened
        int size = 0;
    };

    SDL_Renderer* renderer_;
    FontFiles files_;
    bool ttfReady_ = false;
    std::map<bool, OpenFont> fonts_;  // by style: bold or not
    std::map<Key, Entry> lines_;
    std::map<bool, bool> reported_;  // per style: the font failed and was reported
    std::uint64_t frame_ = 0;
};

}  // namespace lh::render
