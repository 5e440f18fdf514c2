#include "platform/sdl/png.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>
#include "tests/support/scratch.h"

namespace lh::render {
namespace {

namespace fs = std::filesystem;

const fs::path kSamples = LH_RENDER_SAMPLE_DIR;

// Flat areas, a gradient and noise with every alpha: what pictures of the game are made of.
Image sampleImage(int w, int h) {
    Image img(w, h);
    std::mt19937 rng(42);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.pixel(x, y);
            if (x < w / 3) {
                p[0] = 200, p[1] = 40, p[2] = 40, p[3] = 255;
            } else if (x < 2 * w / 3) {
                p[0] = static_cast<std::uint8_t>(x * 3), p[1] = static_cast<std::uint8_t>(y * 5), p[2] = 90;
                p[3] = static_cast<std::uint8_t>(128 + y);
            } else {
                for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>(rng());
            }
        }
    return img;
}

fs::path tempFile(const std::string& name) { return ::lh::test::ScratchRoot::path() / ("lh_render_" + name); }

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// CRC-32 as zlib computes it, to check pixels against sums taken with another program.
std::uint32_t crc32(const std::vector<std::uint8_t>& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : data) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

TEST(Png, WriteThenReadGivesTheSamePixels) {
    // Odd sizes, so rows are not a multiple of any alignment; a single pixel too.
    for (auto [w, h] : {std::pair{61, 37}, std::pair{1, 1}}) {
        Image img = sampleImage(w, h);
        fs::path file = tempFile("round_trip.png");
        writePng(file, img);
        EXPECT_EQ(readPng(file), img) << w << "x" << h;
        EXPECT_EQ(decodePng(fileBytes(file), "round_trip.png"), img) << w << "x" << h;
        fs::remove(file);
    }
}

// Pictures made by another program (ImageMagick). The checksums of the RGB files' pixels
// were taken with Python's zlib when the files were made; the small ones list their pixels.
TEST(Png, ReadsPicturesOfOtherPrograms) {
    struct Summed {
        const char* file;
        int w, h;
        std::uint32_t pixelCrc;
    };
    for (const Summed& c : {Summed{"magick_plasma.png", 40, 24, 0x6fbf28bfu},
                            Summed{"magick_gradient.png", 24, 12, 0x2a28456du}}) {
        Image img = readPng(kSamples / c.file);
        EXPECT_EQ(img.width, c.w) << c.file;
        EXPECT_EQ(img.height, c.h) << c.file;
        EXPECT_EQ(crc32(img.rgba), c.pixelCrc) << c.file;
    }

    using Pixel = std::array<std::uint8_t, 4>;
    struct Listed {
        const char* file;  // how ImageMagick stored it
        int w, h;
        std::vector<Pixel> pixels;
    };
    const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255}, clear{0, 0, 0, 0}, white{255, 255, 255, 255},
        grey{127, 127, 127, 255};
    const std::vector<Listed> listed = {
        // a palette with one transparent entry: that entry must come out with alpha 0
        {"magick_palette_clear.png", 4, 2, {red, clear, red, red, red, red, blue, red}},
        {"magick_grey.png", 3, 2, {white, grey, grey, grey, grey, grey}},
        // 16 bits a channel, half-transparent orange: the high byte of each channel is kept
        {"magick_deep.png", 2, 1, {Pixel{255, 128, 0, 127}, Pixel{10, 20, 30, 255}}},
    };
    for (const Listed& c : listed) {
        Image img = readPng(kSamples / c.file);
        ASSERT_EQ(img.width, c.w) << c.file;
        ASSERT_EQ(img.height, c.h) << c.file;
        for (int i = 0; i < c.w * c.h; ++i) {
            const std::uint8_t* p = img.pixel(i % c.w, i / c.w);
            EXPECT_EQ((Pixel{p[0], p[1], p[2], p[3]}), c.pixels[i]) << c.file << " pixel " << i;
        }
    }
}

TEST(Png, BadFilesSayWhatAndWhere) {
    fs::path file = tempFile("good.png");
    writePng(file, sampleImage(8, 8));
    std::vector<std::uint8_t> good = fileBytes(file);
    fs::remove(file);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    std::vector<std::uint8_t> header = good;
    header[16] ^= 0x10;  // the width, inside the header chunk, so its CRC no longer matches
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    const std::vector<Case> cases = {
        {"damaged", header, "cannot be read"},
        {"cut", cut, "cannot be read"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a PNG"},
        {"empty", {}, "not a PNG"},
    };
    for (const auto& c : cases) {
        const std::string name = std::string("pictures/") + c.name + ".png";
        try {
            Image img = decodePng(c.bytes, name);
            ADD_FAILURE() << c.name << " was read as " << img.width << "x" << img.height;
        } catch (const PngError& e) {
            std::string what = e.what();
            EXPECT_EQ(what.rfind(name + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }

    fs::path missing = tempFile("there_is_no_such.png");
    try {
        readPng(missing);
        ADD_FAILURE() << "a missing file was read";
    } catch (const PngError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(missing.string() + ": cannot open", 0), 0u) << e.what();
    }
    EXPECT_THROW(writePng(tempFile("no_such_folder") / "out.png", sampleImage(4, 4)), PngError);
    Image empty;
    EXPECT_THROW(writePng(tempFile("empty.png"), empty), PngError);
    EXPECT_FALSE(fs::exists(tempFile("empty.png")));
}

TEST(ImageCompare, CountsPixelsBeyondTheTolerance) {
    Image a = sampleImage(20, 10), b = a;
    b.pixel(3, 3)[0] += 2;
    b.pixel(4, 4)[2] += 9;
    ImageDifference d = compareImages(a, b, 2);
    EXPECT_EQ(d.pixels, 1);
    EXPECT_EQ(d.largest, 9);
    EXPECT_FALSE(compareImages(a, sampleImage(21, 10), 255).matches());
}

}  // namespace
}  // namespace lh::render
