#include "sdl_browser.h"

#include <SDL.h>

#include <cstdio>

namespace lh {

bool SdlBrowser::open(const std::string& url, const std::string& /*target*/) {
    if (!isWebAddress(url)) {
        std::fprintf(stderr, "browser: not opening \"%s\": only http:// and https:// addresses with a host are opened\n",
                     url.c_str());
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        std::fprintf(stderr, "browser: cannot open \"%s\": %s\n", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace lh
