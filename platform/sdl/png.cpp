/*
 * Moves pictures between PNG data and packed 8-bit RGBA. Reading from a path or from memory opens
 * an SDL stream and hands it to one loader, which checks the signature, decodes, converts and
 * copies the rows into an Image. Writing goes the other way without a copy, wrapping the Image's
 * own bytes in a surface. SDL's failures are thrown as PngError, with the surfaces freed on the
 * way out.
 */
#include "png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace lh::render {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Takes ownership of `rw` (SDL closes it whatever happens).
Image load(SDL_RWops* rw, const std::string& name) {
    if (!rw) throw PngError(name + ": cannot open for reading (" + SDL_GetError() + ")");
    // Drops older errors, so the reason quoted below belongs to this picture.
    SDL_ClearError();
    if (!IMG_isPNG(rw)) {
        SDL_RWclose(rw);
        throw PngError(name + ": not a PNG file (the signature is missing)");
    }
    // IMG_LoadPNG_RW leaves the stream open, so it is closed by hand, before the null check so
    // that a failed decode closes it too.
    SurfacePtr loaded(IMG_LoadPNG_RW(rw));
    SDL_RWclose(rw);
    if (!loaded) throw PngError(name + ": the picture cannot be read (" + SDL_GetError() + ")");
    // A copy, not a blend: palette, grey and RGB pictures come out with their alpha filled in.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw PngError(name + ": the picture cannot be converted to RGBA (" + SDL_GetError() + ")");

    Image image(rgba->w, rgba->h);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // Surface rows may be padded (pitch above width * 4), so one copy of the whole block could
    // skew the picture.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixel(0, y), pixels + static_cast<size_t>(y) * rgba->pitch, rowBytes);
    return image;
}

}  // namespace

void writePng(const std::filesystem::path& path, const Image& image) {
    // The surface below takes the size on trust and would read past a short buffer. A 2x3 picture
    // must hold exactly 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        throw PngError(path.string() + ": cannot write a picture of " + std::to_string(image.width) + "x" +
                       std::to_string(image.height) + " pixels holding " + std::to_string(image.rgba.size()) +
                       " bytes");
    // SDL only reads the pixels here; the surface borrows them.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                          image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw PngError(path.string() + ": cannot hold the picture (" + SDL_GetError() + ")");
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0)
        throw PngError(path.string() + ": cannot be written (" + SDL_GetError() + ")");
}

Image readPng(const std::filesystem::path& path) { return load(SDL_RWFromFile(path.c_str(), "rb"), path.string()); }

Image decodePng(std::span<const std::uint8_t> bytes, const std::string& name) {
    // SDL refuses a memory stream of size zero, which would be reported as a failure to open.
    if (bytes.empty()) throw PngError(name + ": not a PNG file (it is empty)");
    return load(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), name);
}

}  // namespace lh::render
