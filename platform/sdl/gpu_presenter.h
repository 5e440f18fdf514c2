// Frames drawn through an accelerated renderer, GL as a rule (see presenter.h). The frame is
// kept in a target texture and drawn there only where it changed; each frame the texture is
// copied onto the window and presented. Where a graphics card draws, windows up to 1920 by
// 1200 pixels are drawn at twice their size and halved with linear filtering.
#pragma once

#include <SDL.h>

#include <memory>

#include "presenter.h"

namespace lh {

class GpuPresenter final : public Presenter {
public:
    // The presenter owns `windowRenderer`. `processorDraws`: the driver rasterises on the
    // processor (then Auto draws at the window's size).
    GpuPresenter(SDL_Renderer* windowRenderer, bool processorDraws, PresenterOptions options);
    ~GpuPresenter() override;
    GpuPresenter(const GpuPresenter&) = delete;
    GpuPresenter& operator=(const GpuPresenter&) = delete;

    void present(const DrawList& stage, const DrawList& overlay, const WindowLayout& layout, bool exposed) override;
    void forget() override { frame_->forget(); }
    void outputSize(int& width, int& height) const override;
    render::Image lastFrame() const override;
    const render::RetainedFrame* retainedFrame() const override { return frame_.get(); }
    bool supersampled() const override { return supersampled_; }
    bool drawsWithProcessor() const override { return processorDraws_; }
    bool drawsOnWindowPixels() const override { return false; }
    SDL_Renderer* sdlRenderer() const override { return sdl_; }

private:
    // Whether to draw the frame at twice the output size.
    bool wantsSupersample() const;
    // The frame drawn into the kept texture at `scale` times the output size; the texture, or
    // null when SDL cannot make it.
    SDL_Texture* drawKept(const DrawList& stage, const DrawList& overlay, const WindowLayout& layout, int scale);

    SDL_Renderer* sdl_;
    bool processorDraws_;
    PresenterOptions options_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<render::RetainedFrame> frame_;
    bool supersampled_ = false;
    bool supersampleFailed_ = false;
    bool drawnDirectly_ = false;  // the last frame went straight to the window (no texture)
};

}  // namespace lh
