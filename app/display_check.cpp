#include "display_check.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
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

// The text broken into lines of at most `width` characters at spaces (a message box keeps a
// line as long as it is); a longer word stays whole, line breaks stay.
std::string wrapped(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t lineStart = 0, lastSpace = std::string::npos;
    for (char c : text) {
        if (c == '\n') {
            out += c;
            lineStart = out.size();
            lastSpace = std::string::npos;
            continue;
        }
        if (c == ' ') lastSpace = out.size();
        out += c;
        if (out.size() - lineStart > width && lastSpace != std::string::npos && lastSpace >= lineStart) {
            out[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
    }
    return out;
}

}  // namespace

std::string messageBoxText(const std::string& message) {
    constexpr int kMostLines = 20;
    const std::string text = wrapped(message, 64);
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && ++lines > kMostLines) return text.substr(0, i) + "\n... (standard error has the whole list)";
    return text;
}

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

void reportStartFailure(const std::string& message) {
    std::fprintf(stderr, "lanternhall: %s\n", message.c_str());
    std::fflush(stderr);
    const char* current = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    const std::string driver = lower(current ? current : "");
    if (driver == "dummy" || driver == "offscreen" || asked("dummy") || asked("offscreen")) return;
    // SDL turns SIGTERM and SIGINT into quit events while its video runs, which nobody reads
    // while the box waits for its answer: with nothing to save yet, they end the game again.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Lanternhall cannot start", messageBoxText(message).c_str(), nullptr);
}

}  // namespace lh
