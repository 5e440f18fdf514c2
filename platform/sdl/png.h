// PNG files of pictures: written with our own small compressor, read back (any 8-bit,
// non-interlaced grey, grey-alpha, RGB or RGBA file, such as the reference pictures).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "image.h"

namespace lh::render {

// A picture file that cannot be read or written. The message starts with the file's name.
class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> encodePng(const Image& image);
// `name` stands for the data in messages.
Image decodePng(std::span<const std::uint8_t> bytes, const std::string& name);

void writePng(const std::filesystem::path& path, const Image& image);
Image readPng(const std::filesystem::path& path);

}  // namespace lh::render
