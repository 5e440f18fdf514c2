// The floor the game's figures are measured against: a bare SDL2 window with a renderer and
// a font, and nothing else. It writes {"root":"floor"} to its state file once its first frame
// is on screen, as the game's --state-file does, then either rests (waits for events) or,
// with --animate, clears and presents 30 times a second, the least any moving screen costs.
// With --software it draws as the game's window does where GL would rasterise on the
// processor: SDL's software renderer on the window's own pixels, GL not loaded.
//
//   floor_program STATE_FILE [--animate] [--software] [--size WxH]
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: floor_program STATE_FILE [--animate] [--software] [--size WxH]\n");
        return 2;
    }
    bool animate = false, software = false;
    int w = 800, h = 480;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--animate") == 0) animate = true;
        else if (std::strcmp(argv[i], "--software") == 0) software = true;
        else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &w, &h);
    }
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
    if (!r) return 1;
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 24);
    SDL_Texture* text = nullptr;
    if (font) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, "floor", SDL_Color{255, 255, 255, 255});
        if (s) {
            text = SDL_CreateTextureFromSurface(r, s);
            SDL_FreeSurface(s);
        }
    }
    auto frame = [&] {
        SDL_SetRenderDrawColor(r, 20, 20, 30, 255);
        SDL_RenderClear(r);
        if (text) {
            SDL_Rect dst{10, 10, 60, 28};
            SDL_RenderCopy(r, text, nullptr, &dst);
        }
        SDL_RenderPresent(r);
    };
    frame();
    std::ofstream(argv[1]) << "{\"root\":\"floor\"}\n";
    bool going = true;
    Uint64 next = SDL_GetTicks64();
    while (going) {
        SDL_Event e;
        int wait = animate ? static_cast<int>(next > SDL_GetTicks64() ? next - SDL_GetTicks64() : 0) : 1000;
        if (SDL_WaitEventTimeout(&e, wait) && e.type == SDL_QUIT) going = false;
        if (animate && SDL_GetTicks64() >= next) {
            frame();
            next += 1000 / 30;
        }
    }
    if (text) SDL_DestroyTexture(text);
    if (font) TTF_CloseFont(font);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
