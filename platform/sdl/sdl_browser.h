// Web addresses and the game's own local pages opened in the system browser. On Linux the
// game starts the desktop's opener (xdg-open) itself and watches it for a moment, so that an
// opener that is missing or fails is reported rather than taken for success; elsewhere
// SDL_OpenURL opens it. Only http and https addresses and file:// addresses
// of pages in the folders it was given are opened; anything else is refused with a message
// on standard error.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/browser.h"

namespace lh {

class SdlBrowser : public Browser {
public:
    explicit SdlBrowser(std::vector<std::filesystem::path> pageFolders = {}) : pageFolders_(std::move(pageFolders)) {}
    ~SdlBrowser() override;
    // The target is not used: the system browser decides where the page opens.
    bool open(const std::string& url, const std::string& target) override;
    std::string whyNotOpened() const override { return why_; }

private:
    std::vector<std::filesystem::path> pageFolders_;
    std::string why_;
    std::vector<int> running_;  // openers still running (a browser started in their place): reaped later
    void reap();
};

}  // namespace lh
