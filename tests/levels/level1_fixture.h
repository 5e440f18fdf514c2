// Level 1 as a player meets it: the real shell, the real art and level 1's tables on headless
// services, driven by runner script lines (tap-clip, drag-clip, wait, ...).
#pragma once

#include <string>

#include "levels/level1.h"
#include "tests/support/play_fixture.h"

namespace lh::test {

inline std::filesystem::path level1Scratch(const std::string& what) { return scratchDir("level1-" + what); }

inline const std::string L1 = "StartGameMc/MainGameMc1/";

class Level1Test : public PlayTest {
public:
    Level1Test() : PlayTest(1) {}

    // Drags inventory item k onto the clip at path (below the level clip) and lets what it
    // starts play out.
    void drag(int k, const std::string& path, int settleMs = 1000) {
        PlayTest::drag(k, path);
        wait(settleMs);
    }
};

}  // namespace lh::test
