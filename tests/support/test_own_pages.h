// Settings with the game's own pages in a small folder of stand-ins (tests/support/own_pages,
// one page for each address the hint and privacy buttons open), so that those addresses can
// be spelled out in a test and the game's browser opens them as its own.
#pragma once

#include <string>

#include "platform/services/browser.h"
#include "shell/settings.h"

namespace lh {
inline std::string testOwnPages() { return fileAddressOf(LH_TEST_OWN_PAGES) + "/"; }
inline Settings withOwnPages(Settings s = {}) {
    s.ownPages = testOwnPages();
    return s;
}
}  // namespace lh
