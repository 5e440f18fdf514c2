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

std::string fileAddressOf(const std::filesystem::path& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : std::filesystem::absolute(path).lexically_normal().string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
            continue;
        }
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

bool isFileAddress(const std::string& url) {
    // No host (file:///path): the page is on this computer. A path must follow.
    const std::string start = "file:///";
    return url.rfind(start, 0) == 0 && url.size() > start.size() && url[start.size()] != '/' && plainAddressText(url);
}

std::optional<std::filesystem::path> filePathOf(const std::string& url) {
    if (!isFileAddress(url)) return std::nullopt;
    // A query has no meaning for a file; a fragment names a place in the page (a walkthrough's
    // step) in letters, digits, '-' and '_' only. A %XX must be two hex digits and stand for a
    // printable byte (no NUL, no control character).
    std::string path;
    std::string_view rest(url.data() + 7, url.size() - 7);
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
        const std::string_view fragment = rest.substr(hash + 1);
        if (fragment.empty() || !std::all_of(fragment.begin(), fragment.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
            }))
            return std::nullopt;
        rest = rest.substr(0, hash);
    }
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '?' || c == '#') return std::nullopt;
        if (c != '%') {
            path += c;
            continue;
        }
        if (i + 2 >= rest.size() || !std::isxdigit(static_cast<unsigned char>(rest[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(rest[i + 2])))
            return std::nullopt;
        const int byte = std::stoi(std::string(rest.substr(i + 1, 2)), nullptr, 16);
        if (byte < 0x20 || byte == 0x7f) return std::nullopt;
        path += static_cast<char>(byte);
        i += 2;
    }
    return std::filesystem::path(path);
}

bool isLocalPageAddress(const std::string& url, const std::vector<std::filesystem::path>& folders) {
    namespace fs = std::filesystem;
    const std::optional<fs::path> path = filePathOf(url);
    if (!path) return false;
    std::error_code ec;
    const fs::path page = fs::canonical(*path, ec);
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
