/*
 * Cuts one line of text into words, and turns single words into numbers, colours and checked
 * names. splitLine() walks the line once and throws when quoting is broken, since no word list
 * could be trusted after that. The parsers instead return an empty optional, and isName() returns
 * false, so the caller words its own message. Nothing is shared between calls.
 */
#include "art_tokens.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/decimal.h"

namespace lh::art {

namespace {

// '\n' is not a space here, so the text passed in must already be cut into lines; '\r' is, which
// lets lines ending in "\r\n" work.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::vector<Word> splitLine(std::string_view line) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        // Tested only where a word begins, so a '#' further inside a word stays in it. "fill
        // #ff0000 # red" gives "fill" and "#ff0000".
        if (line[i] == '#' && (words.empty() || i + 1 == line.size() || isSpace(line[i + 1]))) break;
        Word w;
        if (line[i] == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // A backslash as the last character leaves `closed` false, so it is reported
                    // as an unclosed string.
                    if (i == line.size()) break;
                    char e = line[i++];
                    if (e != '"' && e != '\\') throw std::invalid_argument(std::string("unknown escape '\\") + e + "' in string");
                    c = e;
                }
                w.text += c;
            }
            if (!closed) throw std::invalid_argument("string not closed with '\"'");
            // Without this, "a"b in a file would quietly become two words.
            if (i < line.size() && !isSpace(line[i])) throw std::invalid_argument("no space after closing '\"'");
        } else {
            while (i < line.size() && !isSpace(line[i])) {
                if (line[i] == '"') throw std::invalid_argument("'\"' inside a word");
                w.text += line[i++];
            }
        }
        words.push_back(std::move(w));
    }
    return words;
}

std::optional<double> parseNumber(std::string_view text) {
    double v = 0;
    auto [end, ec] = fromChars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up, so "12px" is refused rather than read as 12.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> parseInt(std::string_view text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // "3.0" stops at the '.', and a value too large for int sets `ec`; both give none.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<Color> parseColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    std::uint8_t parts[4] = {0, 0, 0, 255};
    // Seven characters run k from 0 to 2 and leave alpha at 255; nine also fill parts[3].
    // "#ff8000" becomes 255, 128, 0, 255.
    for (size_t k = 0; k * 2 + 1 < text.size(); ++k) {
        const char* from = text.data() + 1 + k * 2;
        unsigned v = 0;
        auto [end, ec] = std::from_chars(from, from + 2, v, 16);
        // from_chars stops early at a bad second digit, as in "1g", so the end is checked too.
        if (ec != std::errc() || end != from + 2) return std::nullopt;
        parts[k] = static_cast<std::uint8_t>(v);
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

bool isName(std::string_view text) {
    if (text.empty() || text[0] == '-') return false;
    // The cast matters because isalnum is undefined for negative char values.
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

}  // namespace lh::art
