// Just enough of the zlib format for picture files: a small compressor (LZ77 matches coded
// with the fixed Huffman codes) and a full decompressor (stored, fixed and dynamic blocks),
// with the CRC-32 and Adler-32 checksums that PNG and zlib use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace lh::render {

// Damaged or unsupported compressed data; the message says what is wrong.
class ZlibError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::uint32_t crc32(std::span<const std::uint8_t> data, std::uint32_t crc = 0);
std::uint32_t adler32(std::span<const std::uint8_t> data);

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data);
// Throws ZlibError when the stream is damaged, cut short or fails its checksum.
std::vector<std::uint8_t> zlibDecompress(std::span<const std::uint8_t> stream);

}  // namespace lh::render
