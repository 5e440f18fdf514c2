/*
 * Draws stage and overlay into a kept texture, at twice the window's size where possible, and
 * copies it to the window. present() picks the scale and calls drawKept(), falling back first to
 * single size, then to drawing straight onto the window. lastFrame() reads the texture back,
 * relying on what the last present() recorded.
 */
#include "gpu_presenter.h"

#include <cstdio>

namespace lh {

// Takes over windowRenderer: the destructor destroys it, so the caller must not.
GpuPresenter::GpuPresenter(SDL_Renderer* windowRenderer, bool processorDraws, PresenterOptions options)
    : sdl_(windowRenderer), processorDraws_(processorDraws), options_(std::move(options)) {
    renderer_ = std::make_unique<render::Renderer>(sdl_, options_.fonts);
    frame_ = std::make_unique<render::RetainedFrame>(sdl_);
    applyCaches(options_, *renderer_, frame_.get());
}

GpuPresenter::~GpuPresenter() {
    frame_.reset();  // its textures and the text lines belong to the SDL renderer
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
}

void GpuPresenter::outputSize(int& width, int& height) const { SDL_GetRendererOutputSize(sdl_, &width, &height); }

bool GpuPresenter::wantsSupersample() const {
    if (options_.supersample == Supersample::Off || supersampleFailed_) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_, &info);
    int w = 0, h = 0;
    outputSize(w, h);
    // Auto stays at single size above 1920 x 1200 = 2,304,000 pixels; a 2560 x 1440 window has
    // 3,686,400.
    if (options_.supersample == Supersample::Auto && (processorDraws_ || static_cast<long>(w) * h > 1920L * 1200))
        return false;
    // A reported maximum of 0 counts as no limit. With a maximum of 4096, a window 2048 wide can
    // be doubled, one 2049 wide cannot.
    return (info.flags & SDL_RENDERER_TARGETTEXTURE) && w > 0 && h > 0 &&
           !(info.max_texture_width && 2 * w > info.max_texture_width) &&
           !(info.max_texture_height && 2 * h > info.max_texture_height);
}

SDL_Texture* GpuPresenter::drawKept(const DrawList& stage, const DrawList& overlay, const WindowLayout& layout,
                                    int scale) {
    int w = 0, h = 0;
    outputSize(w, h);
    WindowLayout out = scale == 1 ? layout : layout.scaled(scale);
    if (!frame_->draw(*renderer_, scale * w, scale * h, stage, stagePlacement(out), overlay, overlayPlacement(out)))
        return nullptr;
    return frame_->texture();
}

void GpuPresenter::present(const DrawList& stage, const DrawList& overlay, const WindowLayout& layout, bool) {
    // The window is drawn whole every frame from the kept texture, so an exposed window needs
    // nothing more.
    bool twice = wantsSupersample();
    SDL_Texture* frame = drawKept(stage, overlay, layout, twice ? 2 : 1);
    if (!frame && twice) {
        std::fprintf(stderr, "window: cannot draw at twice the size (%s); drawing at the window's size\n",
                     SDL_GetError());
        // Stays set, so later frames go straight to single size and the message is not repeated
        // each frame.
        supersampleFailed_ = true;
        twice = false;
        frame = drawKept(stage, overlay, layout, 1);
    }
    supersampled_ = twice;
    drawnDirectly_ = !frame;
    SDL_RenderSetClipRect(sdl_, nullptr);
    if (frame) {
        // Halving with linear filtering averages each square of four pixels.
        SDL_SetTextureScaleMode(frame, twice ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_RenderCopy(sdl_, frame, nullptr, nullptr);
    } else {
        // No texture to keep the frame in: drawn whole, straight onto the window.
        renderer_->clear();
        renderer_->drawAt(stage, stagePlacement(layout));
        renderer_->drawAt(overlay, overlayPlacement(layout));
    }
    SDL_RenderPresent(sdl_);
}

render::Image GpuPresenter::lastFrame() const {
    // After a direct draw the texture does not hold what the window shows, so the result is an
    // empty image.
    SDL_Texture* kept = drawnDirectly_ ? nullptr : frame_->texture();
    int w = 0, h = 0;
    if (kept) SDL_QueryTexture(kept, nullptr, nullptr, &w, &h);
    if (!kept || w <= 0 || h <= 0) return {};
    // The image has the texture's size: a supersampled 800 x 600 window gives 1600 x 1200.
    render::Image image(w, h);
    bool read = SDL_SetRenderTarget(sdl_, kept) == 0 &&
                SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) == 0;
    // Put back even when reading failed, or the next drawing meant for the window would land in
    // the texture.
    SDL_SetRenderTarget(sdl_, nullptr);
    return read ? image : render::Image{};
}

}  // namespace lh
