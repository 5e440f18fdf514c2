// Web addresses opened in the system browser through SDL_OpenURL. Only http and https
// addresses, and file addresses of pages in the folders it was given, are opened; anything
// else is refused with a message on standard error.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/services/browser.h"

namespace lh {

class SdlBrowser : public Browser {
public:
    explicit SdlBrowser(std::vector<std::filesystem::path> pageFolders = {}) : pageFolders_(std::move(pageFolders)) {}
    // The target is not used: the system browser decides where the page opens.
    bool open(const std::string& url, const std::string& target) override;

private:
    std::vector<std::filesystem::path> pageFolders_;
};

}  // namespace lh
