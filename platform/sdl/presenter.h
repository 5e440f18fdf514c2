// How the window's frames reach the display. One presenter per kind of drawing, chosen once
// when the window opens (makePresenter):
//
//  * ProcessorPresenter (processor_presenter.h): SDL's software renderer on the window's own
//    pixels. The frame is kept on a canvas surface of ours, shapes are filled straight into it,
//    and only the rectangles that changed are copied into the window and sent to the display.
//    Chosen where GL would rasterise on the processor (no graphics device, Mesa's llvmpipe).
//  * GpuPresenter (gpu_presenter.h): a GL (or other accelerated) renderer. The frame is kept in
//    a target texture, drawn there only where it changed, copied onto the window and presented;
//    on a graphics card it is drawn at twice the window's size and halved.
//
// Both draw the same frame with the same kept frame (RetainedFrame) and the renderer's kept
// outlines, which the options can turn off to measure what they save (FrameCaches).
#pragma once

#include <SDL.h>

#include <memory>

#include "image.h"
#include "platform/draw_list.h"
#include "platform/window_layout.h"
#include "renderer.h"
#include "retained_frame.h"

namespace lh {

// Drawing at twice the window's size and scaling down smooths edges further where a graphics
// card does the drawing. Where the processor draws (SDL's software renderer, or a GL driver
// that rasterises in software, as under Xvfb) frames are drawn at the window's size: their
// feathered edges are smooth already, and twice the pixels would cost four times the work.
enum class Supersample { Auto, On, Off };

// What the renderer keeps from frame to frame beside the kept frame. On in the game; off, the
// pictures are the same.
struct FrameCaches {
    // The shapes' outlines made ready for their triangles (see outline_cache.h).
    bool outlines = true;
};

struct PresenterOptions {
    render::FontFiles fonts;
    Supersample supersample = Supersample::Auto;
    // Off, every frame is drawn whole (to measure the difference).
    bool drawOnlyChanges = true;
    // Where GL would rasterise on the processor, SDL's software renderer draws the window
    // instead (the processor presenter); a driver chosen with SDL_RENDER_DRIVER is kept.
    bool softwareWhereGlIsSoftware = true;
    FrameCaches caches;
};

class Presenter {
public:
    virtual ~Presenter() = default;

    // Draws the stage list in the layout's stage and the overlay list over the whole window
    // (in the layout's units), and shows the result. `exposed`: the window lost what it showed.
    virtual void present(const DrawList& stage, const DrawList& overlay, const WindowLayout& layout, bool exposed) = 0;
    // The renderer's textures were lost: the next frame is drawn whole.
    virtual void forget() = 0;
    // The output's size in pixels (the window's, in pixels rather than points).
    virtual void outputSize(int& width, int& height) const = 0;
    // The picture of the last frame, at the size it was drawn (twice the window's when
    // supersampled); empty before the first frame or when it cannot be read.
    virtual render::Image lastFrame() const = 0;

    // The kept frame: what the last frame drew again (none before the first frame).
    virtual const render::RetainedFrame* retainedFrame() const = 0;
    // Whether the last frame was drawn at twice the window's size.
    virtual bool supersampled() const { return false; }
    // Whether the processor does the drawing (then Auto draws at the window's size).
    virtual bool drawsWithProcessor() const = 0;
    // Whether the frame is drawn on the window's own pixels (only changes are sent).
    virtual bool drawsOnWindowPixels() const = 0;
    // The window's SDL renderer, owned by the presenter.
    virtual SDL_Renderer* sdlRenderer() const = 0;
};

// Chooses the window's renderer and the presenter for it; null (and why in `error`) when the
// window can have no renderer at all.
std::unique_ptr<Presenter> makePresenter(SDL_Window* window, const PresenterOptions& options, std::string& error);

// The options' caches and whole-frame switch given to a presenter's renderer and kept frame.
void applyCaches(const PresenterOptions& options, render::Renderer& renderer, render::RetainedFrame* frame);

// The stage's place in the output, with nothing drawn outside it.
render::Placement stagePlacement(const WindowLayout& layout);
// The overlay's place: the whole output, in the layout's units.
render::Placement overlayPlacement(const WindowLayout& layout);

}  // namespace lh
