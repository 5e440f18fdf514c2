// Comparing pictures of the software renderer with the committed reference pictures.
//
// After an intended change of the drawing or the art, make new references with
//   LH_UPDATE_REFERENCES=1 ctest --test-dir BUILD -R 'Picture|ScreenPicture'
// and look at them before committing.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/image.h"
#include "platform/sdl/png.h"

namespace lh::test {

// Channels may differ by this much, on at most this many pixels, for pictures to match.
constexpr int kPictureTolerance = 2;
constexpr long kAllowedPixels = 40;

inline const std::filesystem::path& referenceDir() {
    static const std::filesystem::path dir = LH_RENDER_REFERENCE_DIR;
    return dir;
}

inline const std::filesystem::path& outputDir() {
    static const std::filesystem::path dir = LH_RENDER_OUTPUT_DIR;
    return dir;
}

// Compares with the reference NAME.png; with LH_UPDATE_REFERENCES set, writes the reference
// instead. A picture that differs is kept beside the build as NAME.actual.png.
inline void expectLooksLikeReference(const render::Image& picture, const std::string& name) {
    namespace fs = std::filesystem;
    fs::path ref = referenceDir() / (name + ".png");
    if (std::getenv("LH_UPDATE_REFERENCES")) {
        render::writePng(ref, picture);
        GTEST_SKIP() << "wrote " << ref;
    }
    ASSERT_TRUE(fs::exists(ref)) << ref << " is missing; make it with LH_UPDATE_REFERENCES=1";
    render::ImageDifference d = render::compareImages(picture, render::readPng(ref), kPictureTolerance);
    if (!d.matches(kAllowedPixels)) {
        fs::path got = outputDir() / (name + ".actual.png");
        render::writePng(got, picture);
        ADD_FAILURE() << name << ": " << d.pixels << " pixels differ (largest difference " << d.largest
                      << "); this run's picture is " << got;
    }
}

}  // namespace lh::test
