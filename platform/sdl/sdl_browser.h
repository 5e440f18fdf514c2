// Web addresses and the game's own local pages opened in the system browser. On Linux the
// game starts the desktop's opener (xdg-open) itself and watches it for a moment from its
// later rounds (poll), so that an opener that is missing or fails is reported rather than
// taken for success, while the game draws on; elsewhere SDL_OpenURL opens it. Only http and https addresses and file:// addresses
// of pages in the folders it was given are opened; anything else is refused with a message
// on standard error.
//
// A file:// address that names a place in its page ("index.html#step-6") loses that place on
// the way where the opener hands the browser a path (xdg-open on a desktop it does not know
// drops "#..." and "?..." alike): such an address is written into a small page of its own in
// the redirect folder, which sends the browser on to it, and that page's address, which has
// nothing to lose, is what the opener is given.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/browser.h"

namespace lh {

class SdlBrowser : public Browser {
public:
    // `redirectFolder`: where the page that leads on to a place in a local page is written
    // (the game's own data folder); none: local addresses go to the opener as they are.
    explicit SdlBrowser(std::vector<std::filesystem::path> pageFolders = {}, std::filesystem::path redirectFolder = {})
        : pageFolders_(std::move(pageFolders)), redirectFolder_(std::move(redirectFolder)) {}
    ~SdlBrowser() override;
    // The target is not used: the system browser decides where the page opens.
    bool open(const std::string& url, const std::string& target) override;
    std::string whyNotOpened() const override { return why_; }
    void onNotOpened(NotOpened tell) override { notOpened_ = std::move(tell); }
    // Reaps the openers that have ended; one that failed within its watch is told to the
    // onNotOpened listener. Called every round of the game.
    void poll();

private:
    std::vector<std::filesystem::path> pageFolders_;
    std::filesystem::path redirectFolder_;
    std::string why_;
    NotOpened notOpened_;
    struct Opener {
        int pid = 0;
        std::string url;
        std::chrono::steady_clock::time_point started;
    };
    std::vector<Opener> running_;  // openers not reaped yet
    // The address the opener is given for `url`: the redirect page's for a local page with a
    // "#place" (empty when it cannot be written), else `url` itself.
    std::string addressForOpener(const std::string& url);
};

// The redirect page's name in its folder.
inline constexpr const char* kRedirectPage = "open-page.html";
// The page that sends a browser on to `url` (an address already checked to hold only
// characters plain in an address: no quotes, '<', '>' or backslash).
std::string redirectPage(const std::string& url);

}  // namespace lh
