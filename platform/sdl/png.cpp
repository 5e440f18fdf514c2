#include "png.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "zlib_stream.h"

namespace lh::render {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

std::uint32_t get32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(std::span<const std::uint8_t>(out.data() + start, out.size() - start)));
}

int paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
    std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(image.width));
    put32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits per channel, RGBA, no interlace
    chunk(out, "IHDR", header);

    // Every row is stored with the "Up" filter: flat areas and vertical edges turn into runs.
    size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(2);
        const std::uint8_t* row = image.rgba.data() + y * stride;
        for (size_t i = 0; i < stride; ++i)
            raw.push_back(static_cast<std::uint8_t>(row[i] - (y > 0 ? row[i - stride] : 0)));
    }
    chunk(out, "IDAT", zlibCompress(raw));
    chunk(out, "IEND", {});
    return out;
}

Image decodePng(std::span<const std::uint8_t> bytes, const std::string& name) {
    auto fail = [&](const std::string& what) { return PngError(name + ": " + what); };
    if (bytes.size() < 8 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        throw fail("not a PNG file (the signature is missing)");

    int width = 0, height = 0, depth = 0, colourType = -1;
    bool seenHeader = false, seenEnd = false;
    std::vector<std::uint8_t> compressed;
    size_t pos = 8;
    while (pos < bytes.size() && !seenEnd) {
        if (bytes.size() - pos < 12) throw fail("the file ends inside a chunk");
        std::uint32_t len = get32(&bytes[pos]);
        if (len > bytes.size() - pos - 12) throw fail("the file ends inside a chunk");
        std::string type(reinterpret_cast<const char*>(&bytes[pos + 4]), 4);
        const std::uint8_t* data = &bytes[pos + 8];
        std::uint32_t stored = get32(data + len);
        if (crc32(std::span<const std::uint8_t>(&bytes[pos + 4], len + 4)) != stored)
            throw fail("chunk " + type + " is damaged (its CRC does not match)");
        if (type == "IHDR") {
            if (len != 13) throw fail("the IHDR chunk has the wrong length");
            width = static_cast<int>(get32(data));
            height = static_cast<int>(get32(data + 4));
            depth = data[8];
            colourType = data[9];
            if (data[12] != 0) throw fail("interlaced pictures are not supported");
            if (depth != 8) throw fail("only 8 bits per channel are supported, not " + std::to_string(depth));
            if (colourType != 0 && colourType != 2 && colourType != 4 && colourType != 6)
                throw fail("colour type " + std::to_string(colourType) + " is not supported");
            if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
                throw fail("unreasonable size " + std::to_string(width) + "x" + std::to_string(height));
            seenHeader = true;
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), data, data + len);
        } else if (type == "IEND") {
            seenEnd = true;
        }
        pos += 12 + len;
    }
    if (!seenHeader) throw fail("no IHDR chunk");
    if (!seenEnd) throw fail("no IEND chunk (the file was cut short)");

    std::vector<std::uint8_t> raw;
    try {
        raw = zlibDecompress(compressed);
    } catch (const ZlibError& e) {
        throw fail(std::string("picture data: ") + e.what());
    }
    int channels = colourType == 0 ? 1 : colourType == 2 ? 3 : colourType == 4 ? 2 : 4;
    size_t stride = static_cast<size_t>(width) * channels;
    if (raw.size() != (stride + 1) * height)
        throw fail("picture data has " + std::to_string(raw.size()) + " bytes, expected " +
                   std::to_string((stride + 1) * height));

    std::vector<std::uint8_t> pixels(stride * height);
    for (int y = 0; y < height; ++y) {
        int filter = raw[y * (stride + 1)];
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        std::uint8_t* row = &pixels[y * stride];
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            int a = i >= static_cast<size_t>(channels) ? row[i - channels] : 0;
            int b = up ? up[i] : 0;
            int c = (up && i >= static_cast<size_t>(channels)) ? up[i - channels] : 0;
            int v = in[i];
            switch (filter) {
            case 0: break;
            case 1: v += a; break;
            case 2: v += b; break;
            case 3: v += (a + b) / 2; break;
            case 4: v += paeth(a, b, c); break;
            default: throw fail("row " + std::to_string(y) + " has unknown filter " + std::to_string(filter));
            }
            row[i] = static_cast<std::uint8_t>(v);
        }
    }

    Image image(width, height);
    for (size_t p = 0; p < static_cast<size_t>(width) * height; ++p) {
        const std::uint8_t* s = &pixels[p * channels];
        std::uint8_t* d = &image.rgba[p * 4];
        switch (channels) {
        case 1: d[0] = d[1] = d[2] = s[0]; d[3] = 255; break;
        case 2: d[0] = d[1] = d[2] = s[0]; d[3] = s[1]; break;
        case 3: d[0] = s[0]; d[1] = s[1]; d[2] = s[2]; d[3] = 255; break;
        default: d[0] = s[0]; d[1] = s[1]; d[2] = s[2]; d[3] = s[3]; break;
        }
    }
    return image;
}

void writePng(const std::filesystem::path& path, const Image& image) {
    std::vector<std::uint8_t> bytes = encodePng(image);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) throw PngError(path.string() + ": cannot open for writing");
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    f.close();
    if (!f) throw PngError(path.string() + ": writing failed");
}

Image readPng(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw PngError(path.string() + ": cannot open for reading");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return decodePng(bytes, path.string());
}

}  // namespace lh::render
