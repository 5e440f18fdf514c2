// PNG files of pictures, written and read through SDL2_image. Any PNG it understands reads
// back as 8-bit RGBA (grey, palette and 16-bit files included).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

#include "image.h"

namespace lh::render {

// A picture file that cannot be read or written. The message starts with the file's name.
class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void writePng(const std::filesystem::path& path, const Image& image);
Image readPng(const std::filesystem::path& path);
// The bytes of a PNG file; `name` stands for them in messages.
Image decodePng(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace lh::render
