// Frames drawn by the processor into the window's own pixels (see presenter.h). The frame is
// kept on a canvas surface of the window's size, where shapes are filled straight into the
// pixels; a frame draws only where it changed, and only those rectangles are copied into the
// window's pixels and sent to the display (SDL_UpdateWindowSurfaceRects).
#pragma once

#include <SDL.h>

#include <memory>

#include "presenter.h"

namespace lh {

class ProcessorPresenter final : public Presenter {
public:
    // `windowRenderer` is SDL's software renderer on the window; the presenter owns it. The
    // canvas and the window's pixels are written once here, so that their memory is handed
    // over before the first frame rather than during it.
    ProcessorPresenter(SDL_Window* window, SDL_Renderer* windowRenderer, PresenterOptions options);
    ~ProcessorPresenter() override;
    ProcessorPresenter(const ProcessorPresenter&) = delete;
    ProcessorPresenter& operator=(const ProcessorPresenter&) = delete;

    void present(const DrawList& stage, const DrawList& overlay, const WindowLayout& layout, bool exposed) override;
    void forget() override;
    void outputSize(int& width, int& height) const override;
    render::Image lastFrame() const override;
    const render::RetainedFrame* retainedFrame() const override { return canvas_ ? canvas_->frame.get() : nullptr; }
    bool drawsWithProcessor() const override { return true; }
    bool drawsOnWindowPixels() const override { return true; }
    SDL_Renderer* sdlRenderer() const override { return sdl_; }

private:
    struct Canvas {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* sdl = nullptr;
        std::unique_ptr<render::Renderer> renderer;
        std::unique_ptr<render::RetainedFrame> frame;
        ~Canvas();
    };
    // A canvas of the window's size (made again when the size changed); false, told once on
    // stderr, when SDL cannot make one.
    bool canvasFor(int width, int height);
    // Copies what the last frame drew again (or all of it) into the window's pixels and sends it.
    void show(bool whole);
    // Without a canvas: the frame drawn whole through the window's renderer and presented.
    void drawWhole(const DrawList& stage, const DrawList& overlay, const WindowLayout& layout);

    SDL_Window* window_;
    SDL_Renderer* sdl_;
    PresenterOptions options_;
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<render::Renderer> windowRenderer_;  // made only when no canvas can be had
    bool canvasFailed_ = false;
};

}  // namespace lh
