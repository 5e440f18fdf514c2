/*
 * Turns text into textures on demand and keeps them by text, pixel size and style. get() answers
 * from the kept lines or, on a miss, has font() open or resize the style's font, renders the line
 * and stores the outcome, failures included. endFrame() moves the frame counter by which the age
 * of a line is measured, so it must run once per frame for old lines to go.
 */
#include "text_cache.h"

#include <cstdio>
#include <utility>

namespace lh::render {

namespace {
// Kept lines beyond this many are dropped once they went unused for kStaleFrames frames.
constexpr size_t kKeepLines = 256;
// A line last used in frame 10 goes when the counter reaches 131, the first time the difference
// exceeds 120.
constexpr std::uint64_t kStaleFrames = 120;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontFiles fonts) : renderer_(renderer), files_(std::move(fonts)) {
    if (TTF_Init() == 0) ttfReady_ = true;
    else std::fprintf(stderr, "text: SDL2_ttf did not start (%s); texts are not drawn\n", TTF_GetError());
}

// Textures belong to the renderer, so it must still exist here. Fonts are closed before TTF_Quit,
// which shuts down the library they need.
TextCache::~TextCache() {
    for (auto& [key, e] : lines_)
        if (e.line.texture) SDL_DestroyTexture(e.line.texture);
    for (auto& [bold, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
    auto it = fonts_.find(bold);
    if (it == fonts_.end()) {
        const std::string& path = bold ? files_.bold : files_.regular;
        TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
        if (!f && !reported_[bold]) {
            reported_[bold] = true;
            std::fprintf(stderr, "text: cannot open the %s font \"%s\": %s; those texts are not drawn\n",
                         bold ? "bold" : "regular", path.c_str(), TTF_GetError());
        }
        // Light hinting keeps glyphs crisp up and down but lets widths grow in step with the
        // size, so a line keeps its place in its box at every scale.
        if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        // A null font is stored too, so a file that failed to open is not tried again for every
        // new line.
        it = fonts_.emplace(bold, OpenFont{f, pixelSize}).first;
    }
    OpenFont& open = it->second;
    if (open.font && open.size != pixelSize) {
        // On failure the recorded size stays as it was, so the next request for this size tries
        // again.
        if (TTF_SetFontSize(open.font, pixelSize) != 0) return nullptr;
        open.size = pixelSize;
    }
    return open.font;
}

const TextCache::Line* TextCache::get(const std::string& text, int pixelSize, bool bold) {
    if (!ttfReady_ || text.empty() || pixelSize < 1) return nullptr;
    Key key{text, pixelSize, bold};
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        it->second.lastUsed = frame_;
        return it->second.line.texture ? &it->second.line : nullptr;
    }
    // A line that fails to render is stored with a null texture. Later calls return null at once,
    // without rendering again, until endFrame() drops the entry.
    Entry e;
    e.lastUsed = frame_;
    if (TTF_Font* f = font(pixelSize, bold)) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            e.line.texture = SDL_CreateTextureFromSurface(renderer_, s);
            e.line.w = s->w;
            e.line.h = s->h;
            SDL_FreeSurface(s);
            if (e.line.texture) {
                SDL_SetTextureBlendMode(e.line.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(e.line.texture, SDL_ScaleModeLinear);
            }
        }
    }
    auto [pos, added] = lines_.emplace(std::move(key), e);
    // Map entries do not move when others are added, so the pointer stays good until endFrame()
    // erases this line or the cache is destroyed.
    return pos->second.line.texture ? &pos->second.line : nullptr;
}

void TextCache::endFrame() {
    ++frame_;
    if (lines_.size() <= kKeepLines) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > kStaleFrames) {
            if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lh::render
