// Level 3 as a player meets it: the real shell, the real art and level 3's tables on headless services,
// driven by runner script lines (tap-clip, drag-clip, wait, ...).
#pragma once

#include <string>

#include "levels/level3.h"
#include "tests/support/play_fixture.h"

namespace lh::test {

inline std::filesystem::path level3Scratch(const std::string& what) { return scratchDir("level3-" + what); }

class Level3Test : public PlayTest {
public:
    Level3Test() : PlayTest(3) {}

    int frameOf(const std::string& path) { return clip(path)->currentFrame(); }

    // Paths below the level clip, known without a level object (the art tests use them too).
    static int room(int n) {
        static const LevelData tables = gameLevelTables(3);
        return roomOf(tables, n);
    }
    static std::string zoom(int n) { return "Clip" + std::to_string(room(n)) + "/m" + std::to_string(n); }
    static std::string puzzle(int n) { return zoom(n) + "/m" + std::to_string(n) + "_1"; }
    static std::string closed(int n) { return zoom(n) + "/m" + std::to_string(n) + "_2"; }
    static std::string control(int n, int i) { return puzzle(n) + "/c" + std::to_string(i); }
    static std::string tile(int i) { return puzzle(16) + "/m" + std::to_string(i); }

    // Opens zoom shot n from whichever room view is shown.
    void open(int n) {
        toRoom(room(n));
        tap(zoom(n));
    }
    // Drops item k on zoom shot n's drop area and lets what it starts play out.
    void drop(int k, int n, int settleMs = 2000) { dropOn(k, n, settleMs); }
    // Presses control c{i} of zoom shot n, letting each press's 300 ms pass.
    void press(int n, int i, int times = 1) {
        for (int t = 0; t < times; ++t) {
            tap(control(n, i));
            wait(320);
        }
    }
    // Taps dial i of zoom shot n until it shows the frame.
    void turn(int n, int i, int frame) {
        for (int guard = 0; guard < 12 && frameOf(control(n, i)) != frame; ++guard) tap(control(n, i));
    }
};

}  // namespace lh::test
