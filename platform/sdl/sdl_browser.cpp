#include "sdl_browser.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#if defined(__linux__)
#include <spawn.h>
#include <sys/wait.h>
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

std::string redirectPage(const std::string& url) {
    std::string attribute;  // '&' is the one character of an address that needs writing out here
    for (char c : url) attribute += c == '&' ? std::string("&amp;") : std::string(1, c);
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Lanternhall</title>\n"
           "<meta http-equiv=\"refresh\" content=\"0; url=" + attribute + "\">\n</head>\n<body>\n"
           "<script>location.replace(\"" + url + "\");</script>\n"
           "<p><a href=\"" + attribute + "\">Open the page</a></p>\n</body>\n</html>\n";
}

SdlBrowser::~SdlBrowser() {
    notOpened_ = nullptr;  // nothing is told any more: reaped only
    poll();
}

std::string SdlBrowser::addressForOpener(const std::string& url) {
    if (redirectFolder_.empty() || url.rfind("file:", 0) != 0 || url.find('#') == std::string::npos) return url;
    // Written whole beside its final name, then put in its place: a browser never reads half of it.
    const std::filesystem::path page = redirectFolder_ / kRedirectPage;
    std::filesystem::path temp = page;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << redirectPage(url);
        if (!out) {
            std::fprintf(stderr, "browser: cannot write %s to open \"%s\" at its place\n", temp.c_str(), url.c_str());
            return "";
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, page, ec);
    if (ec) {
        std::fprintf(stderr, "browser: cannot write %s: %s\n", page.c_str(), ec.message().c_str());
        std::filesystem::remove(temp, ec);
        return "";
    }
    return fileAddressOf(page);
}

void SdlBrowser::poll() {
#if defined(__linux__)
    std::vector<Opener> still;
    std::vector<std::pair<std::string, std::string>> failed;  // told once the list is in order
    const auto now = std::chrono::steady_clock::now();
    for (Opener& o : running_) {
        int status = 0;
        const pid_t done = waitpid(o.pid, &status, WNOHANG);
        if (done == 0) {
            still.push_back(std::move(o));
            continue;
        }
        // Past the watch, an opener that ends has been a browser's start-up in its place: its
        // status says nothing of the page.
        if (done != o.pid || now - o.started > std::chrono::milliseconds(kOpenerWatchMs)) continue;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) continue;
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::fprintf(stderr, "browser: cannot open \"%s\": xdg-open ended with %s %d\n", o.url.c_str(),
                     WIFEXITED(status) ? "status" : "signal", WIFEXITED(status) ? code : WTERMSIG(status));
        // xdg-open's own codes: 3 a tool it needs is missing, 4 the action failed (no
        // browser would take the address), 2 a file it was given is not there.
        failed.emplace_back(o.url, code == 2   ? "the page is not there"
                                   : code == 3 ? "no browser could be started"
                                   : code == 4 ? "no browser would take it"
                                               : "the browser refused the address");
    }
    running_ = std::move(still);
    for (const auto& [url, why] : failed)
        if (notOpened_) notOpened_(url, why);
#endif
}

bool SdlBrowser::open(const std::string& url, const std::string& /*target*/) {
    why_.clear();
    poll();
    if (!isWebAddress(url) && !isLocalPageAddress(url, pageFolders_)) {
        std::fprintf(stderr,
                     "browser: not opening \"%s\": only http:// and https:// addresses with a host, and file:// "
                     "addresses of the game's own pages, in printable characters valid in an address, are opened\n",
                     printable(url).c_str());
        why_ = "the address is not one the game opens";
        return false;
    }
    const std::string address = addressForOpener(url);
    if (address.empty()) {
        why_ = "the game could not write the page that leads to it";
        return false;
    }
#if defined(__linux__)
    // The address goes to the opener as one argument, with no shell in between.
    std::string opener = "xdg-open";
    char* argv[] = {opener.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (int err = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ); err != 0) {
        std::fprintf(stderr, "browser: cannot open \"%s\": xdg-open cannot be started: %s\n", url.c_str(),
                     std::strerror(err));
        why_ = "no browser could be started";
        return false;
    }
    // Watched from the game's later rounds (poll): the game draws on while it runs.
    running_.push_back({pid, url, std::chrono::steady_clock::now()});
    return true;
#else
    if (SDL_OpenURL(address.c_str()) != 0) {
        std::fprintf(stderr, "browser: cannot open \"%s\": %s\n", url.c_str(), SDL_GetError());
        why_ = "no browser could be started";
        return false;
    }
    return true;
#endif
}

}  // namespace lh
