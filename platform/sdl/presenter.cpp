#include "presenter.h"

#include <cstdio>
#include <string>

#include "gpu_presenter.h"
#include "graphics_device.h"
#include "platform/stage.h"
#include "processor_presenter.h"

namespace lh {

namespace {

// Whether the renderer draws with the processor: SDL's software renderer, or a GL driver that
// rasterises in software (Mesa's llvmpipe, softpipe and swrast, as under Xvfb).
bool drawsWithTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return true;
    std::string name = info.name;
    if (name == "software") return true;
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int kGlRenderer = 0x1F01;
    const unsigned char* what = getString ? getString(kGlRenderer) : nullptr;
    if (!what) return false;
    std::string gl = reinterpret_cast<const char*>(what);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(cpu) != std::string::npos) return true;
    return false;
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string(info.name) == "software";
}

// SDL's software renderer on the window's pixels; null (and why, on stderr) when none.
SDL_Renderer* softwareRenderer(SDL_Window* window) {
    // The window's pixels go straight to the display, not through a GL texture.
    bool hinted = SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        std::fprintf(stderr, "window: no software renderer (%s); drawing with GL\n", SDL_GetError());
        if (hinted) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    return r;
}

SDL_Renderer* acceleratedRenderer(SDL_Window* window) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return r ? r : SDL_CreateRenderer(window, -1, 0);
}

}  // namespace

std::unique_ptr<Presenter> makePresenter(SDL_Window* window, const PresenterOptions& options, std::string& error) {
    bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;  // a driver the player chose is kept
    SDL_Renderer* sdl = nullptr;
    // With no graphics device GL would draw on the processor: it is not even loaded.
    if (options.softwareWhereGlIsSoftware && !chosen && !hasGraphicsDevice()) sdl = softwareRenderer(window);
    if (!sdl) sdl = acceleratedRenderer(window);
    if (!sdl) {
        error = SDL_GetError();
        return nullptr;
    }
    bool processor = drawsWithTheProcessor(sdl);
    if (processor && options.softwareWhereGlIsSoftware && !isSoftware(sdl) && !chosen) {
        // A GL driver that rasterises on the processor spends most of a small frame waking its
        // threads and sampling the kept frame over the whole window; SDL's software renderer
        // draws the same shapes into the window's own pixels, which stay put between frames,
        // so a frame copies and sends to the display only the rectangles that changed.
        SDL_DestroyRenderer(sdl);
        sdl = softwareRenderer(window);
        // Back to GL when the software renderer cannot be had.
        if (!sdl) sdl = acceleratedRenderer(window);
        if (!sdl) {
            error = SDL_GetError();
            return nullptr;
        }
    }
    if (options.softwareWhereGlIsSoftware && isSoftware(sdl)) return std::make_unique<ProcessorPresenter>(window, sdl, options);
    return std::make_unique<GpuPresenter>(sdl, processor, options);
}

void applyCaches(const PresenterOptions& options, render::Renderer& renderer, render::RetainedFrame* frame) {
    renderer.keepOutlines(options.caches.outlines);
    if (!frame) return;
    frame->setAlwaysWhole(!options.drawOnlyChanges);
}

render::Placement stagePlacement(const WindowLayout& out) {
    SDL_Rect rect{static_cast<int>(out.stage.x), static_cast<int>(out.stage.y), static_cast<int>(out.stage.w),
                  static_cast<int>(out.stage.h)};
    return {out.stage.x, out.stage.y, out.stage.w / Stage::kWidth, out.stage.h / Stage::kHeight, rect};
}

render::Placement overlayPlacement(const WindowLayout& out) { return {0, 0, out.unit, out.unit, std::nullopt}; }

}  // namespace lh
