// A picture in memory: 8-bit red, green, blue, alpha per pixel, rows from the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lh::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    std::uint8_t* pixel(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* pixel(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    bool operator==(const Image&) const = default;
};

// How two pictures of the same size differ: pixels with a channel further apart than the
// tolerance, and the largest difference seen in any channel.
struct ImageDifference {
    bool sameSize = true;
    long pixels = 0;
    int largest = 0;
    // Whether the pictures count as the same: equal size, at most `allowedPixels` off.
    bool matches(long allowedPixels = 0) const { return sameSize && pixels <= allowedPixels; }
};

ImageDifference compareImages(const Image& a, const Image& b, int tolerance);

}  // namespace lh::render
