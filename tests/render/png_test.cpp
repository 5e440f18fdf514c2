#include "platform/sdl/png.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/sdl/zlib_stream.h"

namespace lh::render {
namespace {

namespace fs = std::filesystem;

const fs::path kSamples = LH_RENDER_SAMPLE_DIR;

// Flat areas, a gradient and noise: what pictures of the game are made of.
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

fs::path tempFile(const std::string& name) { return fs::temp_directory_path() / ("lh_render_" + name); }

TEST(Zlib, RoundTripsAllKindsOfData) {
    std::mt19937 rng(7);
    std::vector<std::vector<std::uint8_t>> inputs = {{}, {42}, std::vector<std::uint8_t>(100000, 'a')};
    std::vector<std::uint8_t> mixed;
    for (int i = 0; i < 70000; ++i) mixed.push_back(i % 1000 < 500 ? static_cast<std::uint8_t>(i % 7) : rng() & 0xFF);
    inputs.push_back(mixed);
    for (const auto& in : inputs) {
        std::vector<std::uint8_t> packed = zlibCompress(in);
        EXPECT_EQ(zlibDecompress(packed), in) << in.size() << " bytes";
    }
    EXPECT_LT(zlibCompress(inputs[2]).size(), 1000u) << "long runs must shrink";
}

TEST(Zlib, ChecksumsMatchKnownValues) {
    const std::string text = "123456789";
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_EQ(crc32(bytes), 0xCBF43926u);
    EXPECT_EQ(adler32(bytes), 0x091E01DEu);
}

TEST(Zlib, DamageIsReported) {
    std::vector<std::uint8_t> data(5000, 'x');
    std::vector<std::uint8_t> packed = zlibCompress(data);
    std::vector<std::uint8_t> badSum = packed;
    badSum.back() ^= 1;
    EXPECT_THROW(zlibDecompress(badSum), ZlibError);
    std::vector<std::uint8_t> cut(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
    EXPECT_THROW(zlibDecompress(cut), ZlibError);
    std::vector<std::uint8_t> notZlib = packed;
    notZlib[0] = 0x79;
    EXPECT_THROW(zlibDecompress(notZlib), ZlibError);
}

TEST(Png, WriteThenReadGivesTheSamePixels) {
    Image img = sampleImage(61, 37);
    fs::path file = tempFile("round_trip.png");
    writePng(file, img);
    EXPECT_EQ(readPng(file), img);
    fs::remove(file);
}

// Pictures made by another program (ImageMagick): dynamic Huffman blocks and the Sub, Average
// and Paeth filters. The checksums of their pixels were taken with Python's zlib when the
// files were made.
TEST(Png, ReadsPicturesOfOtherPrograms) {
    struct Case {
        const char* file;
        int w, h;
        std::uint32_t pixelCrc;
    };
    for (const Case& c : {Case{"magick_plasma.png", 40, 24, 0x6fbf28bfu}, Case{"magick_gradient.png", 24, 12, 0x2a28456du}}) {
        Image img = readPng(kSamples / c.file);
        EXPECT_EQ(img.width, c.w) << c.file;
        EXPECT_EQ(img.height, c.h) << c.file;
        EXPECT_EQ(crc32(img.rgba), c.pixelCrc) << c.file;
    }
}

TEST(Png, BadFilesSayWhatAndWhere) {
    std::vector<std::uint8_t> good = encodePng(sampleImage(8, 8));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    std::vector<std::uint8_t> flipped = good;
    flipped[40] ^= 0x10;  // inside the IDAT chunk
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 20);
    std::vector<std::uint8_t> text{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
    const std::vector<Case> cases = {
        {"flipped", flipped, "CRC"},
        {"cut", cut, "ends inside a chunk"},
        {"text", text, "not a PNG"},
    };
    for (const auto& c : cases) {
        try {
            decodePng(c.bytes, std::string("pictures/") + c.name + ".png");
            ADD_FAILURE() << c.name << " was read";
        } catch (const PngError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(std::string("pictures/") + c.name + ".png: "), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
    EXPECT_THROW(readPng(tempFile("there_is_no_such.png")), PngError);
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
