// Fuzzing the art reader: the input is the text of one art file. A bad file must stop the
// load with "fuzz.art:LINE: ..." naming a line of the file, and leave the library as it was.
// Art that loads is checked against what the game reaches for, and each of its symbols is
// brought to life as a clip, walked through its first frames and drawn.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/art_needs.h"
#include "assets/art_format.h"
#include "assets/validator.h"
#include "platform/clip.h"
#include "platform/draw_list.h"

namespace {

[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "art fuzz: %s\n", what.c_str());
    std::abort();
}

// The line an error names: "fuzz.art:LINE: what".
long errorLine(const std::string& message) {
    const std::string prefix = "fuzz.art:";
    if (message.rfind(prefix, 0) != 0) broken("the error does not start with the file name: " + message);
    std::size_t colon = message.find(": ", prefix.size());
    if (colon == std::string::npos || colon == prefix.size()) broken("the error names no line: " + message);
    std::string digits = message.substr(prefix.size(), colon - prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
        broken("the error's line is not a number: " + message);
    return std::stol(digits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    lh::Library library;
    try {
        lh::art::loadString(text, "fuzz.art", library);
    } catch (const lh::art::ArtError& e) {
        long line = errorLine(e.what());
        if (line < 1 || line > lines) broken("the error names line " + std::to_string(line) + " of " + std::to_string(lines));
        if (!library.symbols().empty() || !library.sounds().empty()) broken("a failed load changed the library");
        return 0;
    }

    (void)lh::art::validate(library, lh::gameArtNeeds());
    for (const auto& [name, symbol] : library.symbols()) {
        if (name.empty()) broken("a symbol without a name");
        lh::ClipPtr clip = lh::Clip::create(library, symbol, name);
        const int frames = std::min(symbol.frameCount, 12);
        for (int f = 1; f <= frames; ++f) {
            clip->gotoAndStop(f);
            (void)clip->stageBounds();
            (void)lh::buildDrawList(*clip);
        }
    }
    return 0;
}
