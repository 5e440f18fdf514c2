#include "sdl_browser.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#if defined(__linux__)
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
extern char** environ;
#endif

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

#if defined(__linux__)
// How long the opener is watched: one that fails (no browser found, the address refused)
// ends within this; one still running has started a browser in its place.
constexpr int kOpenerWatchMs = 1500;
#endif

}  // namespace

SdlBrowser::~SdlBrowser() { reap(); }

void SdlBrowser::reap() {
#if defined(__linux__)
    std::vector<int> still;
    for (int pid : running_) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == 0) still.push_back(pid);
    }
    running_ = std::move(still);
#endif
}

bool SdlBrowser::open(const std::string& url, const std::string& /*target*/) {
    why_.clear();
    reap();
    if (!isWebAddress(url) && !isLocalPageAddress(url, pageFolders_)) {
        std::fprintf(stderr,
                     "browser: not opening \"%s\": only http:// and https:// addresses with a host, and file:// "
                     "addresses of the game's own pages, in printable characters valid in an address, are opened\n",
                     printable(url).c_str());
        why_ = "the address is not one the game opens";
        return false;
    }
#if defined(__linux__)
    // The address goes to the opener as one argument, with no shell in between.
    std::string opener = "xdg-open";
    char* argv[] = {opener.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (int err = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ); err != 0) {
        std::fprintf(stderr, "browser: cannot open \"%s\": xdg-open cannot be started: %s\n", url.c_str(),
                     std::strerror(err));
        why_ = "no browser could be started";
        return false;
    }
    for (int waited = 0; waited < kOpenerWatchMs; waited += 20) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            std::fprintf(stderr, "browser: cannot open \"%s\": xdg-open ended with %s %d\n", url.c_str(),
                         WIFEXITED(status) ? "status" : "signal", WIFEXITED(status) ? code : WTERMSIG(status));
            // xdg-open's own codes: 3 a tool it needs is missing, 4 the action failed (no
            // browser would take the address), 2 a file it was given is not there.
            why_ = code == 2   ? "the page is not there"
                   : code == 3 ? "no browser could be started"
                   : code == 4 ? "no browser would take it"
                               : "the browser refused the address";
            return false;
        }
        if (done < 0) break;
        const timespec pause{0, 20 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    running_.push_back(pid);
    return true;
#else
    if (SDL_OpenURL(url.c_str()) != 0) {
        std::fprintf(stderr, "browser: cannot open \"%s\": %s\n", url.c_str(), SDL_GetError());
        why_ = "no browser could be started";
        return false;
    }
    return true;
#endif
}

}  // namespace lh
