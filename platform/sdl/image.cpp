/*
 * Compares two pictures byte by byte, counting a pixel once, by its worst channel.
 */
#include "image.h"

#include <algorithm>
#include <cstdlib>

namespace lh::render {

ImageDifference compareImages(const Image& a, const Image& b, int tolerance) {
    ImageDifference d;
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
        d.sameSize = false;
        // Pixels cannot be paired here, so the larger picture's whole count is given: 2 by 3
        // against 4 by 1 gives 6.
        d.pixels = std::max(static_cast<long>(a.width) * a.height, static_cast<long>(b.width) * b.height);
        return d;
    }
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        d.largest = std::max(d.largest, worst);
        if (worst > tolerance) ++d.pixels;
    }
    return d;
}

}  // namespace lh::render
