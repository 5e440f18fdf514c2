/*
 * Reads `key = value` text into a Settings that starts as a copy of a given base, so whatever the
 * text leaves out or gets wrong keeps its earlier value. loadSettings() decides whether the file
 * may be read at all and hands its text to parseSettings(), which takes it line by line. Neither
 * throws over bad content: each adds to the caller's list of problems, and describe() turns an
 * entry into a message. Text from the file is escaped and shortened before it is quoted there, so
 * odd bytes cannot disturb the output. The address functions then choose between a configured
 * address and the game's own page.
 */
#include "settings.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/browser.h"

namespace lh {

std::string SettingsProblem::describe(const std::string& file) const {
    std::string where = file + (line > 0 ? ":" + std::to_string(line) : "");
    return where + ": " + (key.empty() ? "" : quotedText(key) + ": ") + why;
}

namespace {

// The length of the UTF-8 sequence at text[i] when it is a well-formed character other than
// a C1 control, with the character in `cp`; 0 otherwise (a stray or overlong byte, a
// surrogate, a C1 control such as the one-byte escape 0x9b).
std::size_t utf8At(const std::string& text, std::size_t i, unsigned& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    std::size_t n = b >= 0xf0 && b <= 0xf4 ? 4 : b >= 0xe0 ? 3 : b >= 0xc2 && b < 0xe0 ? 2 : 0;
    // The length is checked before the following bytes are read, so a sequence cut off by the end
    // of the text is refused. ASCII also gives 0 here, which is why callers ask only about bytes
    // from 0x80.
    if (n == 0 || i + n > text.size()) return 0;
    // The mask keeps the payload bits of the first byte, and each later byte adds six. For c3 a9,
    // 0xc3 & 0x1f is 3, and 3 << 6 | 0x29 makes 0xe9.
    cp = b & (0x7f >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3f);
    }
    // The smallest character that needs n bytes, indexed by n. The bytes e0 80 af decode to 0x2f,
    // below 0x800, and are refused as overlong.
    const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff) || (cp >= 0x80 && cp <= 0x9f)) return 0;
    return n;
}

// Characters that draw nothing but turn or hide the text around them: the direction marks,
// embeddings, overrides and isolates, zero-width spaces and joiners, the line and paragraph
// separators, the byte-order mark.
bool hiddenMark(unsigned cp) {
    return cp == 0x061c || (cp >= 0x200b && cp <= 0x200f) || (cp >= 0x2028 && cp <= 0x202e) ||
           (cp >= 0x2060 && cp <= 0x2069) || cp == 0xfeff;
}

std::string trim(const std::string& s) {
    // The carriage return is among the blanks so that files with CRLF line ends read the same;
    // getline has already taken the newline.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Where the game's own pages are, for a message about a file address that is not one.
std::string ownPagesText(const std::vector<std::filesystem::path>& folders) {
    if (folders.empty()) return " (this game opens no file of this computer)";
    std::string out = " (a file under ";
    for (std::size_t i = 0; i < folders.size(); ++i) out += (i ? " or " : "") + escapedText(folders[i].string());
    return out + ")";
}

bool validUnitId(const std::string& v) {
    if (v.empty() || v.size() > 200) return false;
    // Read as unsigned char, because with a signed char the bytes from 0x80 would be negative and
    // fail the test below. The limit of 200 counts bytes.
    for (unsigned char c : v)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

}  // namespace

std::string escapedText(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    // The loop header does not advance i: a well-formed sequence moves on by its length,
    // everything else by one byte.
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            unsigned cp = 0;
            if (std::size_t n = utf8At(text, i, cp)) {
                if (hiddenMark(cp)) {
                    std::ostringstream mark;
                    mark << "\\u{" << std::hex << cp << "}";
                    out += mark.str();
                } else {
                    out.append(text, i, n);
                }
                i += n;
                continue;
            }
        }
        ++i;
        switch (c) {
        // The backslash is doubled so that one from the file cannot be taken for an escape written
        // here.
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        // Besides control characters this takes the high bytes utf8At() refused, one at a time:
        // 0x9b becomes \x9b.
        if (c < 0x20 || c >= 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string quotedText(const std::string& text) {
    std::size_t cut = 0, characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        // Remembers the byte where the first character past the limit begins, so the cut never
        // splits a sequence. In "aéb" the third character begins at byte 3.
        if (characters == kMaxQuotedCharacters) cut = i;
        unsigned cp = 0;
        const std::size_t n = static_cast<unsigned char>(text[i]) >= 0x80 ? utf8At(text, i, cp) : 0;
        // A byte that starts no accepted sequence counts as one character, which also keeps the
        // loop moving.
        i += n ? n : 1;
    }
    if (characters <= kMaxQuotedCharacters) return "'" + escapedText(text) + "'";
    // Cut first and escaped afterwards, so the limit counts characters of the file, not the longer
    // escapes they may turn into.
    return "'" + escapedText(text.substr(0, cut)) + "'... (" + std::to_string(characters) + " characters in all)";
}

// The two parts are joined as they stand, so ownPages has to bring its own separator at the end.
// An empty result means there is no page to open.
std::string Settings::ownPage(const std::string& page) const { return ownPages.empty() ? "" : ownPages + page; }

std::string Settings::privacyAddress() const { return privacyPolicyUrl.empty() ? ownPage(kPrivacyPage) : privacyPolicyUrl; }

std::string Settings::walkthroughUrl(const LevelEntry& level, int step) const {
    auto it = walkthroughUrls.find(level.walkthroughSetting);
    // A configured address is returned untouched; only the game's own page gets a fragment, such
    // as "#step-2" for step 2, and with step 0 it opens at the top.
    if (it != walkthroughUrls.end()) return it->second;
    std::string page = ownPage(level.walkthroughPage);
    if (!page.empty() && step > 0) page += "#step-" + std::to_string(step);
    return page;
}

Settings parseSettings(const std::string& text, std::vector<SettingsProblem>& problems, const LevelRegistry& levels,
                       const std::vector<std::filesystem::path>& pageFolders, Settings base) {
    Settings s = std::move(base);
    // A byte-order mark some editors put first is not part of the first key.
    std::istringstream in(text.rfind(kByteOrderMark, 0) == 0 ? text.substr(kByteOrderMark.size()) : text);
    // The caller's list may already hold entries; only those added from here on count towards the
    // limit at the end.
    const std::size_t problemsBefore = problems.size();
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        // A '#' opens a comment only at the start of a line. Further on it belongs to the value,
        // where an address may need it for a fragment.
        if (line.empty() || line[0] == '#') continue;
        // Split at the first '=', so an address with a query keeps its own equals signs.
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            problems.push_back({lineNo, "", "expected 'key = value', found " + quotedText(line)});
            continue;
        }
        std::string key = trim(line.substr(0, eq));
        std::string value = trim(line.substr(eq + 1));
        auto url = [&](std::string& field) {
            // An accepted address replaces the field; a refused one leaves it and adds a problem
            // that names what is kept. A repeated key therefore ends with its last good value.
            if (isWebAddress(value) || isLocalPageAddress(value, pageFolders)) field = value;
            else if (isFileAddress(value))
                problems.push_back({lineNo, key, quotedText(value) + " is not one of the game's own pages" +
                                                     ownPagesText(pageFolders) + "; keeping " +
                                                     (field.empty() ? "the game's own page" : quotedText(field))});
            else problems.push_back({lineNo, key, quotedText(value) + " is not an http:// or https:// address; keeping " +
                                                      (field.empty() ? "the game's own page" : quotedText(field))});
        };
        const LevelEntry* walkthrough = nullptr;
        // The walkthrough keys come from the registry, so a level added there has its setting read
        // without a change here.
        for (const LevelEntry& level : levels)
            if (key == level.walkthroughSetting) walkthrough = &level;
        auto unit = [&](std::string& field) {
            if (validUnitId(value)) field = value;
            else problems.push_back({lineNo, key, "an ad unit identifier must be 1 to 200 characters without spaces; keeping '" + field + "'"});
        };
        if (key == "privacy_policy_url") url(s.privacyPolicyUrl);
        else if (walkthrough) {
            auto named = s.walkthroughUrls.find(key);
            // Starts from the address already held, so that a refused value leaves it in place and
            // the message can name it.
            std::string address = named != s.walkthroughUrls.end() ? named->second : "";
            url(address);
            // An empty address is not stored, because walkthroughUrl() takes any entry found as
            // the answer and would not fall back to the game's own page.
            if (!address.empty()) s.walkthroughUrls[key] = address;
        }
        else if (key == "banner_unit_id") unit(s.bannerUnitId);
        else if (key == "interstitial_unit_id") unit(s.interstitialUnitId);
        else if (key == "rewarded_unit_id") unit(s.rewardedUnitId);
        else if (key == "ads") {
            if (value == "simulated") s.simulatedAds = true;
            else if (value == "off") s.simulatedAds = false;
            else problems.push_back({lineNo, key, "must be 'off' (no adverts) or 'simulated' (the test adverts; there is no "
                                                  "advert network here), found " + quotedText(value)});
        } else if (key == "sound") {
            if (value == "on") s.soundOn = true;
            else if (value == "off") s.soundOn = false;
            else problems.push_back({lineNo, key, "must be 'on' or 'off', found " + quotedText(value)});
        } else if (key == "ad_load_ms") {
            int v = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            // The whole value must be used up: "250ms" stops after 250 and is refused, and a
            // number too large for an int comes back as an error.
            if (ec == std::errc() && p == value.data() + value.size() && v >= 0 && v <= 60000) s.adLoadMs = v;
            else problems.push_back({lineNo, key, "must be a whole number of milliseconds from 0 to 60000, found " + quotedText(value)});
        } else {
            problems.push_back({lineNo, key, "unknown setting"});
        }
    }
    // Of many bad lines the first are told and the rest counted.
    if (problems.size() - problemsBefore > kMaxToldProblems) {
        // The count stands at the first bad line left untold, so that it too names its place.
        const auto first = problems.begin() + static_cast<std::ptrdiff_t>(problemsBefore);
        // Read before the erase below, which removes this entry. Problems are added in line order,
        // so it is the earliest one left out.
        const int firstUntold = first[kMaxToldProblems].line;
        // Cannot wrap below zero, since the test above found more than the limit. Three problems
        // over it give "3 more", and the list ends one entry longer than the limit.
        const std::size_t more = problems.size() - problemsBefore - kMaxToldProblems;
        problems.erase(first + kMaxToldProblems, problems.end());
        problems.push_back({firstUntold, "", std::to_string(more) + " more bad lines from here on are not shown"});
    }
    return s;
}

Settings loadSettings(const std::string& path, std::vector<SettingsProblem>& problems, const LevelRegistry& levels,
                      const std::vector<std::filesystem::path>& pageFolders, Settings base) {
    auto refuse = [&](const std::string& why) {
        problems.push_back({0, "", why + "; the settings in it are not used"});
        // Returns the base unchanged, so base must not be moved from before the last refusal is
        // past; only the final return does that.
        return base;
    };
    // Only a regular file is read: a folder reads as nothing, a device or a pipe may never end.
    std::error_code ec;
    // The error-code form does not throw. The file type is looked at before ec, because a missing
    // file may set ec as well and deserves its own message.
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return refuse("there is no such file");
    if (status.type() == std::filesystem::file_type::directory) return refuse("it is a folder, not a settings file");
    if (!ec && status.type() != std::filesystem::file_type::regular) return refuse("it is not a regular file");
    // Opened as binary so that the size checked below is the file's own, with no line ends
    // translated.
    std::ifstream f(path, std::ios::binary);
    if (ec || !f) return refuse("cannot read the settings file");
    // Read one byte past the limit, so a file that grows while it is read is caught too.
    std::string text(kMaxSettingsBytes + 1, '\0');
    f.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Only bad() counts as a failure: a file shorter than the buffer ends the read with the eof
    // and fail bits set, which is the normal case.
    if (f.bad()) return refuse("cannot read the settings file");
    text.resize(static_cast<std::size_t>(f.gcount()));
    // The extra byte tells the cases apart: a file of exactly the limit passes, and one byte more
    // is refused rather than cut short and half used.
    if (text.size() > kMaxSettingsBytes) return refuse("it is larger than 1 MiB, too large for a settings file");
    return parseSettings(text, problems, levels, pageFolders, std::move(base));
}

}  // namespace lh
