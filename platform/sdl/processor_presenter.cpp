/*
 * Draws each frame into a memory surface the size of the output, then copies rectangles of it into
 * the window's surface and has SDL show them. A frame goes from present() through canvasFor(),
 * which matches the canvas to the output, to the kept frame's draw and then show(). When there is
 * no canvas or that draw reports failure, drawWhole() uses the window's own renderer instead. The
 * canvas has a separate SDL renderer, so each side needs its own render::Renderer.
 */
#include "processor_presenter.h"

#include <cstdio>
#include <vector>

namespace lh {

ProcessorPresenter::Canvas::~Canvas() {
    frame.reset();  // its textures and the text lines belong to the SDL renderer
    renderer.reset();
    // The SDL renderer draws into the surface, so the surface is freed last. Either can be null
    // when canvasFor() gave up halfway.
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
}

ProcessorPresenter::ProcessorPresenter(SDL_Window* window, SDL_Renderer* windowRenderer, PresenterOptions options)
    : window_(window), sdl_(windowRenderer), options_(std::move(options)) {
    // The memory of the canvas and of the window's pixels is handed over page by page as it is
    // first written, a few milliseconds for each: it is written here, while the game may still
    // be reading its art, instead of in the first frame. Nothing is sent to the display.
    int w = 0, h = 0;
    outputSize(w, h);
    if (!canvasFor(w, h)) return;
    SDL_FillRect(canvas_->surface, nullptr, 0);
    if (SDL_Surface* pixels = SDL_GetWindowSurface(window_)) SDL_FillRect(pixels, nullptr, 0);
}

ProcessorPresenter::~ProcessorPresenter() {
    canvas_.reset();
    windowRenderer_.reset();  // its text lines belong to the SDL renderer
    SDL_DestroyRenderer(sdl_);
}

void ProcessorPresenter::outputSize(int& width, int& height) const { SDL_GetRendererOutputSize(sdl_, &width, &height); }

void ProcessorPresenter::forget() {
    if (canvas_) canvas_->frame->forget();
}

bool ProcessorPresenter::canvasFor(int w, int h) {
    // An unchanged size keeps the canvas and its kept frame; any other size discards both and
    // starts anew.
    if (canvas_ && canvas_->surface->w == w && canvas_->surface->h == h) return true;
    canvas_.reset();
    if (w <= 0 || h <= 0) return false;
    auto c = std::make_unique<Canvas>();
    c->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (c->surface) c->sdl = SDL_CreateSoftwareRenderer(c->surface);
    if (!c->sdl) {
        // The flag only limits the message to one; later frames still try to make a canvas.
        if (!canvasFailed_)
            std::fprintf(stderr, "window: no canvas of %dx%d (%s); every frame is drawn whole\n", w, h, SDL_GetError());
        canvasFailed_ = true;
        return false;
    }
    // A surface with alpha blends by default; without this, show() would mix the canvas with the
    // window's old pixels instead of replacing them.
    SDL_SetSurfaceBlendMode(c->surface, SDL_BLENDMODE_NONE);
    c->renderer = std::make_unique<render::Renderer>(c->sdl, options_.fonts);
    c->renderer->drawOnto(c->surface);
    c->frame = std::make_unique<render::RetainedFrame>(c->sdl, c->surface);
    applyCaches(options_, *c->renderer, c->frame.get());
    // Stored only once complete, so a non-null canvas_ has its surface, renderer and frame all
    // set.
    canvas_ = std::move(c);
    return true;
}

void ProcessorPresenter::present(const DrawList& stage, const DrawList& overlay, const WindowLayout& layout,
                                 bool exposed) {
    int w = 0, h = 0;
    outputSize(w, h);
    if (canvasFor(w, h) &&
        canvas_->frame->draw(*canvas_->renderer, w, h, stage, stagePlacement(layout), overlay, overlayPlacement(layout))) {
        show(exposed || canvas_->frame->redrewWhole());
        return;
    }
    drawWhole(stage, overlay, layout);
}

void ProcessorPresenter::show(bool whole) {
    // Asked for on every call, because a resize invalidates the earlier window surface.
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window) return;
    std::vector<SDL_Rect> rects = canvas_->frame->redrawn();
    if (whole) rects = {SDL_Rect{0, 0, canvas_->surface->w, canvas_->surface->h}};
    for (const SDL_Rect& r : rects) {
        // SDL_BlitSurface writes the clipped area back into its destination rectangle, hence the
        // copy.
        SDL_Rect to = r;
        SDL_BlitSurface(canvas_->surface, &r, window, &to);
    }
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void ProcessorPresenter::drawWhole(const DrawList& stage, const DrawList& overlay, const WindowLayout& layout) {
    if (!windowRenderer_) {
        windowRenderer_ = std::make_unique<render::Renderer>(sdl_, options_.fonts);
        applyCaches(options_, *windowRenderer_, nullptr);
    }
    windowRenderer_->clear();
    windowRenderer_->drawAt(stage, stagePlacement(layout));
    windowRenderer_->drawAt(overlay, overlayPlacement(layout));
    SDL_RenderPresent(sdl_);
}

render::Image ProcessorPresenter::lastFrame() const {
    SDL_Renderer* from = canvas_ ? canvas_->sdl : sdl_;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(from, &w, &h) != 0 || w <= 0 || h <= 0) return {};
    render::Image image(w, h);
    // RGBA32 means red, green, blue, alpha in byte order, as Image stores them; rows are unpadded,
    // so 800 pixels take 3200 bytes.
    if (SDL_RenderReadPixels(from, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) return {};
    return image;
}

}  // namespace lh
