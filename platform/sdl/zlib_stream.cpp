/*
 * Packs bytes into a zlib stream and unpacks such streams, wholly in memory, and computes CRC-32
 * and Adler-32 checksums. Compression finds earlier repeats through hash chains and sends literals
 * and matches through BitWriter as one block with the fixed codes. Decompression pulls the blocks
 * through one BitReader, decodes them with fixed or transmitted Huffman codes and appends to one
 * output, which also serves as the history that matches copy from. Faults found in a stream are
 * thrown as ZlibError.
 */
#include "zlib_stream.h"

#include <algorithm>
#include <array>
#include <string>

namespace lh::render {

namespace {

// Entry i belongs to symbol 257 + i and holds the smallest length of its range; kLengthExtra[i]
// bits give the offset within it. The distance tables work alike from symbol 0. Both base tables
// must stay in rising order because writeMatch searches them by halving.
constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase{1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra{0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int kWindow = 32768;
constexpr int kMaxMatch = 258;

// ---- compression

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // Packs values low bit first. At most 7 bits wait from earlier calls, so even a 32-bit value
    // fits the accumulator. The value must have no bits set at or above count, or they would mix
    // with whatever is written next.
    void bits(std::uint32_t value, int count) {
        acc_ |= static_cast<std::uint64_t>(value) << fill_;
        fill_ += count;
        while (fill_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(acc_));
            acc_ >>= 8;
            fill_ -= 8;
        }
    }
    // Huffman codes go most significant bit first.
    void code(std::uint32_t value, int length) {
        // bits() sends the low bit first, so the code is mirrored beforehand: symbol 65 has the
        // code 01110001 (0x71) and is passed on as 0x8E.
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((value >> i) & 1u) << (length - 1 - i);
        bits(reversed, length);
    }
    void finish() {
        // The last partial byte is filled up with zero bits. The checksum after it must start on a
        // whole byte.
        if (fill_ > 0) out_.push_back(static_cast<std::uint8_t>(acc_));
        acc_ = 0;
        fill_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t acc_ = 0;
    int fill_ = 0;
};

// The fixed literal/length code of a symbol (0..287).
void fixedLiteral(BitWriter& w, int symbol) {
    // The 8-bit codes run on across two ranges: symbol 143 gets 0xBF and symbol 280 gets 0xC0. The
    // end-of-block symbol 256 is seven zero bits.
    if (symbol < 144) w.code(0x30 + symbol, 8);
    else if (symbol < 256) w.code(0x190 + symbol - 144, 9);
    else if (symbol < 280) w.code(symbol - 256, 7);
    else w.code(0xC0 + symbol - 280, 8);
}

void writeMatch(BitWriter& w, int length, int distance) {
    // The entry before the first larger base is the range that holds the value. Length 20 finds
    // base 19 at index 12, so symbol 269 goes out with 2 extra bits of value 1; distance 100 finds
    // base 97 at index 13, with 5 extra bits of value 3.
    int li = static_cast<int>(std::upper_bound(kLengthBase.begin(), kLengthBase.end(), length) - kLengthBase.begin()) - 1;
    fixedLiteral(w, 257 + li);
    if (kLengthExtra[li]) w.bits(static_cast<std::uint32_t>(length - kLengthBase[li]), kLengthExtra[li]);
    int di = static_cast<int>(std::upper_bound(kDistBase.begin(), kDistBase.end(), distance) - kDistBase.begin()) - 1;
    w.code(static_cast<std::uint32_t>(di), 5);
    if (kDistExtra[di]) w.bits(static_cast<std::uint32_t>(distance - kDistBase[di]), kDistExtra[di]);
}

// ---- decompression

class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> in) : in_(in) {}
    int bit() {
        // Only one byte is loaded at a time, and only when a bit is needed. So pos_ always points
        // just past the byte in use, and alignToByte() has nothing to give back.
        if (fill_ == 0) {
            if (pos_ >= in_.size()) throw ZlibError("compressed data ends early");
            acc_ = in_[pos_++];
            fill_ = 8;
        }
        int b = acc_ & 1;
        acc_ >>= 1;
        --fill_;
        return b;
    }
    std::uint32_t bits(int count) {
        std::uint32_t v = 0;
        for (int i = 0; i < count; ++i) v |= static_cast<std::uint32_t>(bit()) << i;
        return v;
    }
    void alignToByte() { fill_ = 0; }
    // Reads past the bit buffer, so alignToByte() must come first or the bits still held would be
    // taken out of order.
    std::uint8_t byte() {
        if (pos_ >= in_.size()) throw ZlibError("compressed data ends early");
        return in_[pos_++];
    }
    size_t position() const { return pos_; }

private:
    std::span<const std::uint8_t> in_;
    size_t pos_ = 0;
    unsigned acc_ = 0;
    int fill_ = 0;
};

// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct Huffman {
    std::array<int, 16> count{};
    std::vector<int> symbols;

    // Sorts the symbols by code length, then by number, which is the order of their codes. Lengths
    // 2, 1, 2 give the symbols 1, 0, 2 with the codes 0, 10, 11. Length 0 means the symbol is
    // unused; lengths must not exceed 15, the last slot of count.
    explicit Huffman(std::span<const int> lengths) {
        for (int len : lengths) ++count[len];
        count[0] = 0;
        std::array<int, 16> offset{};
        for (int len = 1; len < 15; ++len) offset[len + 1] = offset[len] + count[len];
        symbols.assign(lengths.size(), 0);
        for (size_t s = 0; s < lengths.size(); ++s)
            if (lengths[s]) symbols[offset[lengths[s]]++] = static_cast<int>(s);
        // Codes must not claim more than the code space holds.
        int left = 1;
        // Each extra bit doubles the free codes, and the codes of that length use some up. A set
        // that leaves codes free is accepted: the fixed distance code uses 30 of 32, and decode()
        // throws if it meets an unused one.
        for (int len = 1; len < 16; ++len) {
            left = left * 2 - count[len];
            if (left < 0) throw ZlibError("bad Huffman code lengths (more codes than fit)");
        }
    }

    // Reads a bit at a time; first is the lowest code of the current length and index the place of
    // its symbol. With the codes 0, 10, 11 and the bits 1, 1, length 1 does not match, then code
    // is 3, first is 2 and index is 1, giving symbols[2].
    int decode(BitReader& r) const {
        int code = 0, first = 0, index = 0;
        for (int len = 1; len < 16; ++len) {
            code |= r.bit();
            int n = count[len];
            if (code - first < n) return symbols[index + code - first];
            index += n;
            first += n;
            first <<= 1;
            code <<= 1;
        }
        throw ZlibError("bad Huffman code in compressed data");
    }
};

void inflateBlock(BitReader& r, std::vector<std::uint8_t>& out, const Huffman& lit, const Huffman& dist) {
    while (true) {
        int sym = lit.decode(r);
        if (sym < 256) {
            out.push_back(static_cast<std::uint8_t>(sym));
        } else if (sym == 256) {
            return;
        } else {
            sym -= 257;
            // The fixed code has codes for symbols 286 and 287, but no length belongs to them.
            if (sym >= 29) throw ZlibError("bad length code " + std::to_string(sym + 257));
            int length = kLengthBase[sym] + static_cast<int>(r.bits(kLengthExtra[sym]));
            int ds = dist.decode(r);
            if (ds >= 30) throw ZlibError("bad distance code " + std::to_string(ds));
            size_t distance = static_cast<size_t>(kDistBase[ds]) + r.bits(kDistExtra[ds]);
            // The limit is the whole output so far and not the current block, as matches may reach
            // into earlier blocks.
            if (distance > out.size()) throw ZlibError("a match reaches back before the start of the data");
            size_t from = out.size() - distance;
            // The copy goes byte by byte because source and target may overlap: distance 1 with
            // length 5 repeats the last byte five times, reading bytes this loop has just added.
            for (int i = 0; i < length; ++i) out.push_back(out[from + i]);
        }
    }
}

// Built on the first call and then shared by all later fixed blocks.
const Huffman& fixedLiterals() {
    static const Huffman h = [] {
        std::array<int, 288> len{};
        for (int i = 0; i < 288; ++i) len[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        return Huffman(len);
    }();
    return h;
}

const Huffman& fixedDistances() {
    static const Huffman h = [] {
        std::array<int, 30> len{};
        len.fill(5);
        return Huffman(len);
    }();
    return h;
}

void inflateDynamic(BitReader& r, std::vector<std::uint8_t>& out) {
    // The header stores each count less its minimum, so 5 zero bits here mean 257 symbols.
    int nlit = static_cast<int>(r.bits(5)) + 257;
    int ndist = static_cast<int>(r.bits(5)) + 1;
    int ncode = static_cast<int>(r.bits(4)) + 4;
    if (nlit > 286 || ndist > 30) throw ZlibError("bad dynamic block header (too many codes)");
    static constexpr std::array<int, 19> order{16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::array<int, 19> codeLengths{};
    // Lengths arrive in this special order, and those not sent stay 0, meaning unused.
    for (int i = 0; i < ncode; ++i) codeLengths[order[i]] = static_cast<int>(r.bits(3));
    Huffman lengthCode(codeLengths);

    // Both codes' lengths are read as one sequence, since a repeat may start in the literal part
    // and run on into the distance part. They are split only afterwards.
    std::vector<int> lengths(nlit + ndist, 0);
    int i = 0;
    while (i < nlit + ndist) {
        int sym = lengthCode.decode(r);
        if (sym < 16) {
            lengths[i++] = sym;
            continue;
        }
        int repeat = 0, value = 0;
        if (sym == 16) {
            if (i == 0) throw ZlibError("bad dynamic block (repeat with nothing before it)");
            value = lengths[i - 1];
            repeat = 3 + static_cast<int>(r.bits(2));
        } else if (sym == 17) {
            // Symbols 17 and 18 repeat zero, the initial value: 3 to 10 times here, 11 to 138
            // times below.
            repeat = 3 + static_cast<int>(r.bits(3));
        } else {
            repeat = 11 + static_cast<int>(r.bits(7));
        }
        if (i + repeat > nlit + ndist) throw ZlibError("bad dynamic block (code lengths overrun)");
        while (repeat--) lengths[i++] = value;
    }
    if (lengths[256] == 0) throw ZlibError("bad dynamic block (no end-of-block code)");
    Huffman lit(std::span<const int>(lengths.data(), static_cast<size_t>(nlit)));
    Huffman dist(std::span<const int>(lengths.data() + nlit, static_cast<size_t>(ndist)));
    inflateBlock(r, out, lit, dist);
}

}  // namespace

// To checksum data in pieces, start with 0 and pass each result into the next call; the inversion
// on entry undoes the one on return.
std::uint32_t crc32(std::span<const std::uint8_t> data, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::uint8_t b : data) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Empty data gives 1. The single byte 97 makes both sums 98, so the result is 0x00620062.
std::uint32_t adler32(std::span<const std::uint8_t> data) {
    std::uint32_t a = 1, b = 0;
    size_t i = 0;
    while (i < data.size()) {
        // 5552 bytes is the most that can be summed before the sums must be reduced.
        size_t end = std::min(data.size(), i + 5552);
        for (; i < end; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

// Empty input still gives a complete stream of 8 bytes: the header, 10 bits for the block start
// and end padded to 2 bytes, and the checksum.
std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out{0x78, 0x01};
    BitWriter w(out);
    w.bits(1, 1);  // the last block
    w.bits(1, 2);  // fixed Huffman codes

    constexpr int kHashBits = 15;
    constexpr int kMaxProbes = 32;
    // head holds the newest position for each hash, and prev links a position to the one before it
    // with the same hash; -1 ends a chain. prev has one slot per window position, so old links are
    // overwritten as the data moves on.
    std::vector<int> head(1 << kHashBits, -1);
    std::vector<int> prev(kWindow, -1);
    auto hashAt = [&](size_t i) {
        std::uint32_t v = (static_cast<std::uint32_t>(data[i]) << 16) | (data[i + 1] << 8) | data[i + 2];
        return static_cast<int>((v * 2654435761u) >> (32 - kHashBits));
    };
    auto insert = [&](size_t i) {
        // The hash reads three bytes, so the last two positions of the data are never entered.
        if (i + 3 > data.size()) return;
        int h = hashAt(i);
        prev[i % kWindow] = head[h];
        head[h] = static_cast<int>(i);
    };

    size_t i = 0;
    while (i < data.size()) {
        int bestLen = 0, bestDist = 0;
        if (i + 3 <= data.size()) {
            int cand = head[hashAt(i)];
            size_t limit = std::min<size_t>(kMaxMatch, data.size() - i);
            // Candidates come newest first, and only a longer match replaces the best, so equal
            // lengths keep the shorter distance. The probe limit bounds the work on data with long
            // chains.
            for (int probes = 0; cand >= 0 && probes < kMaxProbes; ++probes) {
                size_t c = static_cast<size_t>(cand);
                if (i - c > static_cast<size_t>(kWindow)) break;
                size_t len = 0;
                while (len < limit && data[c + len] == data[i + len]) ++len;
                if (static_cast<int>(len) > bestLen) {
                    bestLen = static_cast<int>(len);
                    bestDist = static_cast<int>(i - c);
                    if (len == limit) break;
                }
                int next = prev[c % kWindow];
                if (next >= cand) break;  // that slot was reused by a newer position
                cand = next;
            }
        }
        // Different bytes can share a hash, so a candidate may match fewer than 3 bytes, which no
        // length symbol can express.
        if (bestLen >= 3) {
            writeMatch(w, bestLen, bestDist);
            // The positions inside the match are entered too, so later matches can start at any of
            // them.
            for (int k = 0; k < bestLen; ++k) insert(i + k);
            i += bestLen;
        } else {
            fixedLiteral(w, data[i]);
            insert(i);
            ++i;
        }
    }
    fixedLiteral(w, 256);
    w.finish();
    std::uint32_t sum = adler32(data);
    // The checksum is stored high byte first, unlike the lengths of stored blocks.
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(sum >> s));
    return out;
}

std::vector<std::uint8_t> zlibDecompress(std::span<const std::uint8_t> stream) {
    // The 2 header bytes and 4 checksum bytes are the least a stream can have.
    if (stream.size() < 6) throw ZlibError("compressed data is too short to be a zlib stream");
    int cmf = stream[0], flg = stream[1];
    if ((cmf & 0x0F) != 8) throw ZlibError("not deflate data (compression method " + std::to_string(cmf & 0x0F) + ")");
    // The two header bytes, read as one big-endian number, must divide by 31; 0x7801 from
    // zlibCompress is 30721, or 31 * 991.
    if ((cmf * 256 + flg) % 31 != 0) throw ZlibError("bad zlib header check");
    if (flg & 0x20) throw ZlibError("zlib stream asks for a preset dictionary");

    BitReader r(stream.subspan(2));
    std::vector<std::uint8_t> out;
    bool last = false;
    while (!last) {
        last = r.bit();
        int type = static_cast<int>(r.bits(2));
        if (type == 0) {
            // A stored block's lengths and bytes start on a byte boundary, so the rest of the
            // current byte is skipped.
            r.alignToByte();
            unsigned len = r.byte() | (r.byte() << 8);
            unsigned nlen = r.byte() | (r.byte() << 8);
            if ((len ^ 0xFFFF) != nlen) throw ZlibError("stored block length check fails");
            for (unsigned k = 0; k < len; ++k) out.push_back(r.byte());
        } else if (type == 1) {
            inflateBlock(r, out, fixedLiterals(), fixedDistances());
        } else if (type == 2) {
            inflateDynamic(r, out);
        } else {
            throw ZlibError("bad block type 3");
        }
    }
    // The last block may end inside a byte; the checksum starts at the next one. Bytes after the
    // checksum are not looked at.
    r.alignToByte();
    std::uint32_t want = 0;
    for (int k = 0; k < 4; ++k) want = (want << 8) | r.byte();
    if (want != adler32(out)) throw ZlibError("checksum of the uncompressed data does not match");
    return out;
}

}  // namespace lh::render
