#include "app_events.h"
#include "browser.h"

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

}  // namespace lh
