// Web addresses opened in the system browser through SDL_OpenURL. Only http and https
// addresses are opened; anything else is refused with a message on standard error.
#pragma once

#include "platform/services/browser.h"

namespace lh {

class SdlBrowser : public Browser {
public:
    // The target is not used: the system browser decides where the page opens.
    bool open(const std::string& url, const std::string& target) override;
};

}  // namespace lh
