/*
 * Starts SDL's video briefly to learn which driver it picks, and turns a driver that draws nowhere
 * into a message unless the environment named it.
 */
#include "display_check.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace lh {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Whether `driver` is among the names SDL_VIDEODRIVER gives (one, or several with commas).
bool asked(const std::string& driver) {
    const char* env = std::getenv("SDL_VIDEODRIVER");
    // Commas around both sides make only whole names match: "x11,dummy" becomes ",x11,dummy,",
    // which contains ",dummy,".
    const std::string names = "," + lower(env ? env : "") + ",";
    return names.find("," + driver + ",") != std::string::npos;
}

}  // namespace

std::string missingDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = lower(current ? current : "");
    // SDL counts subsystem starts, so this undoes only the start above and video already running
    // stays up. The driver's name is copied before it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if ((driver != "dummy" && driver != "offscreen") || asked(driver)) return {};
    return "no display was found (SDL found none to open a window on and chose its '" + driver +
           "' driver, which shows nothing); start the game from a desktop session, or set "
           "SDL_VIDEODRIVER=" + driver + " to run it without a window on purpose";
}

}  // namespace lh
