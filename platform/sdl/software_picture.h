// Pictures of draw lists without a window: SDL's software renderer drawing on a surface.
// It needs no video subsystem and gives the same pixels run after run, so tests compare
// its pictures with committed reference pictures.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "image.h"
#include "platform/draw_list.h"
#include "renderer.h"

namespace lh::render {

// A surface of a fixed size with a software renderer on it. Text textures stay cached
// between draws, as they do in a window.
class SoftwareCanvas {
public:
    // Throws std::runtime_error when SDL cannot make the surface or the renderer.
    SoftwareCanvas(int width, int height, FontFiles fonts = {});
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    Renderer& renderer() { return *renderer_; }
    SDL_Renderer* sdl() const { return sdl_; }
    SDL_Surface* surface() const { return surface_; }
    // Draws the list, finishing every queued drawing command.
    void draw(const DrawList& list);
    // The pixels drawn so far.
    Image read() const;

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

// The list drawn at the given size (the stage scaled to it).
Image renderPicture(const DrawList& list, int width = 800, int height = 480, FontFiles fonts = {});
// The same, written as a PNG file; throws PngError or std::runtime_error with the reason.
void savePicture(const std::filesystem::path& path, const DrawList& list, int width = 800, int height = 480,
                 FontFiles fonts = {});

}  // namespace lh::render
