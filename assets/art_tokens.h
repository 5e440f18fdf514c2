// Splitting one line of an art file into words, and reading numbers and colours from them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/library.h"

namespace lh::art {

struct Word {
    std::string text;
    bool quoted = false;  // came from "..." (escapes already resolved)
};

// Words of a line with the comment removed. A line whose first word starts with '#' is all
// comment; elsewhere a '#' followed by a space or the line's end starts one ("#ff0000" is a
// colour). Quoted strings may hold \" and \\. Throws std::invalid_argument with a short
// reason for an unterminated string, an unknown escape or a stray quote.
std::vector<Word> splitLine(std::string_view line);

// A finite decimal number ("12", "-3.5", "1e2"), or none.
std::optional<double> parseNumber(std::string_view text);
// A whole number, or none.
std::optional<int> parseInt(std::string_view text);
// "#rrggbb" or "#rrggbbaa", or none.
std::optional<Color> parseColor(std::string_view text);
// Names of symbols, instances, labels and sounds: letters, digits, '_', '-' and '.',
// not starting with '-'.
bool isName(std::string_view text);

}  // namespace lh::art
