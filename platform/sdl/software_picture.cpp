/*
 * Draws a list into an in-memory surface and copies the pixels out as an image or a PNG file. The
 * canvas owns three layers, each built on the one before: the surface, SDL's software renderer on
 * it, and the renderer that walks the draw list. The one-shot functions make a canvas for a single
 * picture and discard it.
 */
#include "software_picture.h"

#include <stdexcept>
#include <string>

#include "png.h"

namespace lh::render {

SoftwareCanvas::SoftwareCanvas(int width, int height, FontFiles fonts) : width_(width), height_(height) {
    if (width <= 0 || height <= 0)
        throw std::runtime_error("picture size " + std::to_string(width) + "x" + std::to_string(height) +
                                 " is not a size");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) throw std::runtime_error(std::string("cannot make a picture surface: ") + SDL_GetError());
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        // The destructor does not run when the constructor throws, so the surface is freed here.
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
    renderer_ = std::make_unique<Renderer>(sdl_, std::move(fonts));
    renderer_->drawOnto(surface_);
}

SoftwareCanvas::~SoftwareCanvas() {
    renderer_.reset();  // its textures belong to the SDL renderer
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
}

void SoftwareCanvas::draw(const DrawList& list) {
    renderer_->draw(list);
    // SDL queues drawing commands; without the flush, code reading the surface directly could miss
    // the latest ones.
    SDL_RenderFlush(sdl_);
}

Image SoftwareCanvas::read() const {
    Image image(width_, height_);
    // RGBA32 means the byte order red, green, blue, alpha on every machine, with rows packed at
    // four bytes a pixel: 3200 bytes for a width of 800.
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width_ * 4) != 0)
        throw std::runtime_error(std::string("cannot read the picture back: ") + SDL_GetError());
    return image;
}

Image renderPicture(const DrawList& list, int width, int height, FontFiles fonts) {
    SoftwareCanvas canvas(width, height, std::move(fonts));
    canvas.draw(list);
    return canvas.read();
}

void savePicture(const std::filesystem::path& path, const DrawList& list, int width, int height, FontFiles fonts) {
    writePng(path, renderPicture(list, width, height, std::move(fonts)));
}

}  // namespace lh::render
