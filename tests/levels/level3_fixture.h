// Level 3 as a player meets it: the real shell, the real art and Level3 on headless services,
// driven by runner script lines (tap-clip, drag-clip, wait, ...).
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "levels/level3.h"

namespace lh::test {

inline std::filesystem::path level3Scratch(const std::string& what) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("lh-level3-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline const std::string kLevel3Clip = "StartGameMc/MainGameMc3/";

class Level3Test : public ::testing::Test {
public:
    std::filesystem::path dataDir = level3Scratch("data");
    std::unique_ptr<HeadlessGame> g = std::make_unique<HeadlessGame>(dataDir);
    std::ostringstream out;
    std::unique_ptr<runner::Runner> r = std::make_unique<runner::Runner>(*g, out);

    ~Level3Test() override { std::filesystem::remove_all(dataDir); }

    MainClass& shell() { return g->game.shell(); }
    Level3* level() { return dynamic_cast<Level3*>(shell().Obj3.get()); }
    ClipPtr clip(const std::string& path) {
        const std::string full = path.empty() ? kLevel3Clip.substr(0, kLevel3Clip.size() - 1) : kLevel3Clip + path;
        auto c = shell().GAME_MC->find(full);
        if (!c) throw std::runtime_error("no clip at " + full);
        return c;
    }
    int flag(int n) { return level()->HIT_ID_ARR.at(n); }
    bool inputOn() { return shell().GAME_MC->inputEnabled(); }
    int frameOf(const std::string& path) { return clip(path)->currentFrame(); }

    // Runs script lines; a failed step fails the test with the runner's message.
    void run(const std::string& script) {
        try {
            r->run(runner::parseScript(script));
        } catch (const runner::ScriptError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    void tap(const std::string& path) { run("tap-clip " + kLevel3Clip + path); }
    void wait(int ms) { run("wait " + std::to_string(ms)); }
    static int room(int n) { return n <= 9 ? 1 : n <= 18 ? 2 : 3; }
    static std::string zoom(int n) { return "Clip" + std::to_string(room(n)) + "/m" + std::to_string(n); }
    static std::string puzzle(int n) { return zoom(n) + "/m" + std::to_string(n) + "_1"; }
    static std::string closed(int n) { return zoom(n) + "/m" + std::to_string(n) + "_2"; }
    static std::string control(int n, int i) { return puzzle(n) + "/c" + std::to_string(i); }
    static std::string tile(int i) { return puzzle(16) + "/m" + std::to_string(i); }

    void open(int n) {
        toRoom(room(n));
        tap(zoom(n));
    }
    void down() { tap("DownBtn"); }
    void toRoom(int r) {
        for (int guard = 0; guard < 4 && level()->GME_FRAME - 1 < r; ++guard) tap("RightBtn");
        for (int guard = 0; guard < 4 && level()->GME_FRAME - 1 > r; ++guard) tap("LeftBtn");
    }
    // Drags inventory item k onto the drop area of zoom shot n and lets what it starts play out.
    void drop(int k, int n, int settleMs = 2000) {
        run("drag-clip " + kLevel3Clip + "PAN_MC/CONT_MC/md" + std::to_string(k) + " " + kLevel3Clip + puzzle(n) +
            "/hitMc");
        wait(settleMs);
    }
    void take(int n, int k) {
        tap(puzzle(n) + "/obj" + std::to_string(k) + "_0");
        wait(600);
    }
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

    // From start-up, level 3 unlocked by its video, to a new game in room view 1.
    void newGame() {
        run("wait 4000\ntap-clip play_btn\ntap-clip next_btns\ntap-clip L3\ntap-clip level_ad/levelYes\n"
            "ads dismiss\ntap-clip L3\nwait 3000");
        ASSERT_NE(level(), nullptr);
        tap("Play_level");
        ASSERT_EQ(clip("")->currentLabel(), "a1");
    }
    // The flags and items of a game played so far: flags set, items held (newest last in the list).
    void given(std::initializer_list<int> flags, std::initializer_list<int> items = {}) {
        for (int f : flags) level()->setFlag(f);
        for (int k : items) {
            level()->OBJECTTAKE_ARR.at(k) = 1;
            level()->GME_ARRAY.insert(level()->GME_ARRAY.begin(), k);
        }
        level()->OBJ_ARRANGE_FUN();
    }
};

}  // namespace lh::test
