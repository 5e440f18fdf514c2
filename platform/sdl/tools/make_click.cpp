// Writes the button click: about 60 ms of 16-bit mono PCM at 44.1 kHz, a short knock made
// of two decaying tones and a touch of noise at the start.
//   make_click OUT.wav
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

// Low byte first, as WAV files require, whatever the byte order of the machine.
void put16(std::ofstream& f, std::uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
void put32(std::ofstream& f, std::uint32_t v) {
    put16(f, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(f, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_click OUT.wav\n");
        return 2;
    }
    const int rate = 44100;
    // 44100 * 60 / 1000 gives 2646 samples.
    const int count = rate * 60 / 1000;
    std::vector<std::int16_t> samples(count);
    std::uint32_t noise = 12345;
    for (int i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        // The unsigned arithmetic wraps at 32 bits. With the fixed seed, each run produces the
        // same noise.
        noise = noise * 1664525u + 1013904223u;
        // The upper 24 bits are scaled to the range from -1 up to, but not including, 1.
        double n = (static_cast<double>(noise >> 8) / (1u << 24)) * 2 - 1;
        double body = 0.55 * std::sin(2 * M_PI * 1900 * t) + 0.35 * std::sin(2 * M_PI * 820 * t);
        double v = body * std::exp(-t / 0.009) + 0.25 * n * std::exp(-t / 0.0015);
        // The gain rises from 0 over the first 0.6 ms and falls back over the last 4 ms. The first
        // and last samples are exactly 0, so the sound has no step at either end.
        double attack = std::min(1.0, t / 0.0006);
        double release = std::min(1.0, (count - 1 - i) / (rate * 0.004));
        v *= attack * release * 0.8;
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
    }
    std::ofstream f(argv[1], std::ios::binary);
    if (!f) {
        std::fprintf(stderr, "make_click: cannot write %s\n", argv[1]);
        return 1;
    }
    std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data header make 36, plus the samples.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, rate);
    put32(f, rate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (std::int16_t s : samples) put16(f, static_cast<std::uint16_t>(s));
    return f ? 0 : 1;
}
