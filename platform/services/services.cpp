#include "app_events.h"
#include "browser.h"

#include <algorithm>
#include <cctype>

namespace lh {

const char* keyName(DeviceKey key) {
    switch (key) {
    case DeviceKey::Back: return "back";
    case DeviceKey::Menu: return "menu";
    case DeviceKey::Search: return "search";
    }
    return "?";
}

bool isWebAddress(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    size_t host;
    if (starts("https://")) host = 8;
    else if (starts("http://")) host = 7;
    else return false;
    if (host >= url.size()) return false;
    // A host must follow. The address is handed on as one argument with no shell, but a
    // helper further on may be less careful: only printable ASCII is let through, without
    // the characters that have no place in an address (quotes, backticks, '$', '|', '<',
    // '>', a backslash, '^', '{', '}') and without spaces or control characters.
    if (url[host] == '/' || url[host] == '?' || url[host] == '#') return false;
    for (unsigned char ch : url)
        if (ch <= ' ' || ch >= 0x7f) return false;
    return url.find_first_of("\"'`$|<>\\^{}") == std::string::npos;
}

bool isLocalPageAddress(const std::string& url) {
    const std::string scheme = "file:///";
    if (url.rfind(scheme, 0) != 0 || url.size() == scheme.size()) return false;
    const std::size_t end = std::min(url.find('#'), url.size());
    for (std::size_t i = scheme.size(); i < url.size(); ++i) {
        const char ch = url[i];
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                           ch == '-' || ch == '.' || ch == '_' || ch == '~' || ch == '%';
        if (plain || (i < end && ch == '/') || (i == end)) continue;
        return false;
    }
    // No step up out of a folder: "/../" (or one escaped) would leave the pages' folder.
    const std::string path = url.substr(0, end);
    return path.find("/../") == std::string::npos && path.find("%2e") == std::string::npos &&
           path.find("%2E") == std::string::npos && path.size() > 5 && path.compare(path.size() - 5, 5, ".html") == 0;
}

}  // namespace lh
