#include "app_events.h"
#include "browser.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace lh {

const char* keyName(DeviceKey key) {
    switch (key) {
    case DeviceKey::Back: return "back";
    case DeviceKey::Menu: return "menu";
    case DeviceKey::Search: return "search";
    }
    return "?";
}

namespace {

// The address is handed on as one argument with no shell, but a helper further on may be
// less careful: only printable ASCII is let through, without the characters that have no
// place in an address (quotes, backticks, '$', '|', '<', '>', a backslash, '^', '{', '}')
// and without spaces or control characters.
bool plainAddressText(const std::string& url) {
    for (unsigned char ch : url)
        if (ch <= ' ' || ch >= 0x7f) return false;
    return url.find_first_of("\"'`$|<>\\^{}") == std::string::npos;
}

}  // namespace

bool isWebAddress(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    size_t host;
    if (starts("https://")) host = 8;
    else if (starts("http://")) host = 7;
    else return false;
    if (host >= url.size()) return false;
    // A host must follow.
    if (url[host] == '/' || url[host] == '?' || url[host] == '#') return false;
    return plainAddressText(url);
}

bool isFileAddress(const std::string& url) {
    // No host (file:///path): the page is on this computer. A path must follow.
    const std::string start = "file:///";
    return url.rfind(start, 0) == 0 && url.size() > start.size() && url[start.size()] != '/' && plainAddressText(url);
}

bool isLocalPageAddress(const std::string& url, const std::vector<std::filesystem::path>& folders) {
    namespace fs = std::filesystem;
    if (!isFileAddress(url)) return false;
    // A query or a fragment has no meaning for a file; a %XX must be two hex digits and
    // stand for a printable byte (no NUL, no control character).
    std::string path;
    const std::string_view rest(url.data() + 7, url.size() - 7);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '?' || c == '#') return false;
        if (c != '%') {
            path += c;
            continue;
        }
        if (i + 2 >= rest.size() || !std::isxdigit(static_cast<unsigned char>(rest[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(rest[i + 2])))
            return false;
        const int byte = std::stoi(std::string(rest.substr(i + 1, 2)), nullptr, 16);
        if (byte < 0x20 || byte == 0x7f) return false;
        path += static_cast<char>(byte);
        i += 2;
    }
    std::error_code ec;
    const fs::path page = fs::canonical(path, ec);
    if (ec || !fs::is_regular_file(page, ec)) return false;
    for (const fs::path& folder : folders) {
        if (folder.empty()) continue;
        const fs::path root = fs::canonical(folder, ec);
        if (ec) continue;
        auto [r, p] = std::mismatch(root.begin(), root.end(), page.begin(), page.end());
        if (r == root.end() && p != page.end()) return true;
    }
    return false;
}

}  // namespace lh
