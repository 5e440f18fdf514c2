// Settings with the game's own pages at the folder of an installed game, so that the
// addresses the hint and privacy buttons open can be spelled out in a test.
#pragma once

#include "shell/settings.h"

namespace lh {
inline constexpr const char* kTestOwnPages = "file:///usr/share/lanternhall/";
inline Settings withOwnPages(Settings s = {}) {
    s.ownPages = kTestOwnPages;
    return s;
}
}  // namespace lh
