#include "sdl_browser.h"

#include <SDL.h>

#include <cstdio>

namespace lh {

namespace {

// The address as it may be printed: anything but printable ASCII shows as \xNN, so a
// refused address cannot drive the terminal its message goes to.
std::string printable(const std::string& url) {
    std::string out;
    for (unsigned char ch : url) {
        if (ch >= ' ' && ch < 0x7f && ch != '\\') {
            out += static_cast<char>(ch);
            continue;
        }
        char esc[5];
        std::snprintf(esc, sizeof esc, "\\x%02x", ch);
        out += esc;
    }
    return out;
}

}  // namespace

bool SdlBrowser::open(const std::string& url, const std::string& /*target*/) {
    if (!isWebAddress(url) && !isLocalPageAddress(url, pageFolders_)) {
        std::fprintf(stderr,
                     "browser: not opening \"%s\": only http:// and https:// addresses with a host, and file:// "
                     "addresses of the game's own pages, in printable characters valid in an address, are opened\n",
                     printable(url).c_str());
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        std::fprintf(stderr, "browser: cannot open \"%s\": %s\n", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace lh
