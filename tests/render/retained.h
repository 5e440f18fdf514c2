// Drawing frames through the kept frame (render::RetainedFrame) on the software renderer, to
// compare what drawing only the changes makes with what a whole redraw makes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/draw_list.h"
#include "platform/sdl/image.h"
#include "platform/sdl/retained_frame.h"
#include "platform/sdl/software_picture.h"

namespace lh::test {

// Text copies scaled to a fraction of a pixel may land a level apart at a rectangle's edge
// (the software renderer works out a cut scaled copy from its cut rectangle); nothing else may
// differ. Counted per picture at tolerance 0.
constexpr long kRetainedEdgePixels = 60;

// Where the kept frame lives: in a target texture of the SDL renderer (as under GL), or on the
// canvas surface itself (as in the software window).
enum class Kept { InTextures, OnCanvas };

inline const char* nameOf(Kept k) { return k == Kept::InTextures ? "kept in textures" : "kept on the canvas"; }

class RetainedCanvas {
public:
    explicit RetainedCanvas(int width = 800, int height = 480, Kept kept = Kept::InTextures)
        : canvas_(width, height),
          frame_(kept == Kept::OnCanvas ? render::RetainedFrame(canvas_.sdl(), canvas_.surface())
                                        : render::RetainedFrame(canvas_.sdl(), SDL_PIXELFORMAT_RGBA32)),
          onCanvas_(kept == Kept::OnCanvas) {}

    // The list drawn over the last one, only where they differ.
    render::Image draw(const DrawList& list) {
        render::Placement at{0, 0, canvas_.width() / 800.0, canvas_.height() / 480.0,
                             SDL_Rect{0, 0, canvas_.width(), canvas_.height()}};
        EXPECT_TRUE(frame_.draw(canvas_.renderer(), canvas_.width(), canvas_.height(), list, at, {}, {})) << SDL_GetError();
        if (!onCanvas_) SDL_RenderCopy(canvas_.sdl(), frame_.texture(), nullptr, nullptr);
        SDL_RenderFlush(canvas_.sdl());
        return canvas_.read();
    }
    const render::RetainedFrame& frame() const { return frame_; }
    long area() const { return long(canvas_.width()) * canvas_.height(); }

private:
    render::SoftwareCanvas canvas_;
    render::RetainedFrame frame_;
    bool onCanvas_;
};

// The picture drawn over the last frame against the same list drawn whole.
inline void expectSameAsWhole(RetainedCanvas& canvas, const DrawList& list, const std::string& what) {
    render::Image kept = canvas.draw(list);
    render::Image whole = render::renderPicture(list, kept.width, kept.height);
    render::ImageDifference d = render::compareImages(kept, whole, 0);
    EXPECT_LE(d.pixels, kRetainedEdgePixels) << what << ": " << d.pixels << " pixels differ, by up to " << d.largest;
    EXPECT_LE(d.largest, 8) << what;
}

}  // namespace lh::test
