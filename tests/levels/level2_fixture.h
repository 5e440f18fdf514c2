// Level 2 as a player meets it: the real shell, the real art and level 2's tables on headless
// services, driven by runner script lines (tap-clip, drag-clip, wait, ...).
#pragma once

#include <sstream>
#include <string>

#include "levels/level2.h"
#include "tests/support/play_fixture.h"

namespace lh::test {

inline std::filesystem::path level2Scratch(const std::string& what) { return scratchDir("level2-" + what); }

inline const std::string kLevel2Clip = "StartGameMc/MainGameMc2/";

// The symbol placed at an instance path below a symbol ("Level2/Clip1/m3/m3_1"), or none.
inline const Symbol* symbolAt(const Library& lib, const std::string& path) {
    std::istringstream parts(path);
    std::string part;
    std::getline(parts, part, '/');
    const Symbol* s = lib.find(part);
    while (s && std::getline(parts, part, '/')) {
        const Symbol* next = nullptr;
        for (const Placement& p : s->placements)
            if (p.name == part) next = lib.find(p.symbol);
        s = next;
    }
    return s;
}

// The room view that holds zoom shot n, as level 2's tables place it.
inline int level2Room(int n) {
    static const LevelData tables = gameLevelTables(2);
    return roomOf(tables, n);
}

class Level2Test : public PlayTest {
public:
    Level2Test() : PlayTest(2) {}

    // Drags inventory item k onto the clip at path (below the level clip) and lets what it
    // starts play out.
    void drag(int k, const std::string& path, int settleMs = 1000) {
        PlayTest::drag(k, path);
        wait(settleMs);
    }
};

}  // namespace lh::test
