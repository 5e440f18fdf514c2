// Level 1 as a player meets it: the real shell, the real art and Level1 on headless
// services, driven by runner script lines (tap-clip, drag-clip, wait, ...).
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "levels/level1.h"

namespace lh::test {

inline std::filesystem::path level1Scratch(const std::string& what) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("lh-level1-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline const std::string L1 = "StartGameMc/MainGameMc1/";

class Level1Test : public ::testing::Test {
public:
    std::filesystem::path dataDir = level1Scratch("data");
    std::unique_ptr<HeadlessGame> g = std::make_unique<HeadlessGame>(dataDir);
    std::ostringstream out;
    std::unique_ptr<runner::Runner> r = std::make_unique<runner::Runner>(*g, out);

    ~Level1Test() override { std::filesystem::remove_all(dataDir); }

    // A fresh start of the application on the same data folder (its saved games stay).
    void restart() {
        r.reset();
        g.reset();
        g = std::make_unique<HeadlessGame>(dataDir);
        r = std::make_unique<runner::Runner>(*g, out);
    }

    MainClass& shell() { return g->game.shell(); }
    Level1* level() { return dynamic_cast<Level1*>(shell().Obj1.get()); }
    ClipPtr clip(const std::string& path) {
        auto c = shell().GAME_MC->find(path.empty() ? L1.substr(0, L1.size() - 1) : L1 + path);
        if (!c) throw std::runtime_error("no clip at " + L1 + path);
        return c;
    }
    int flag(int n) { return level()->HIT_ID_ARR.at(n); }
    bool held(int k) {
        for (int i : level()->GME_ARRAY)
            if (i == k) return true;
        return false;
    }
    bool inputOn() { return shell().GAME_MC->inputEnabled(); }

    // Runs script lines; a failed step fails the test with the runner's message.
    void run(const std::string& script) {
        try {
            r->run(runner::parseScript(script));
        } catch (const runner::ScriptError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    void tap(const std::string& path) { run("tap-clip " + L1 + path); }
    void wait(int ms) { run("wait " + std::to_string(ms)); }
    std::string zoom(int n) {
        int room = n <= 8 ? 1 : n <= 21 ? 2 : 3;
        return "Clip" + std::to_string(room) + "/m" + std::to_string(n);
    }
    std::string puzzle(int n) { return zoom(n) + "/m" + std::to_string(n) + "_1"; }
    // Drags inventory item k onto the clip at path (below the level clip), and lets what it
    // starts play out.
    void drag(int k, const std::string& path, int settleMs = 1000) {
        run("drag-clip " + L1 + "PAN_MC/CONT_MC/md" + std::to_string(k) + " " + L1 + path);
        wait(settleMs);
    }
    void dropOn(int k, int n, int settleMs = 1000) { drag(k, puzzle(n) + "/hitMc", settleMs); }
    void open(int n) { tap(zoom(n)); }
    void down() { tap("DownBtn"); }
    // Takes item k lying in the open zoom shot n and lets its flight land.
    void take(int n, int k) {
        tap(puzzle(n) + "/obj" + std::to_string(k) + "_0");
        wait(600);
    }
    void toRoom(int room) {
        while (level()->GME_FRAME - 1 < room) tap("RightBtn");
        while (level()->GME_FRAME - 1 > room) tap("LeftBtn");
    }
    // Presses the controls c{i} of zoom shot n's puzzle in order, each press let go of.
    void press(int n, const std::vector<int>& controls, int gapMs = 350) {
        for (int c : controls) {
            tap(puzzle(n) + "/c" + std::to_string(c));
            if (gapMs > 0) wait(gapMs);
        }
    }

    void toIntroPage() {
        run("wait 4000\ntap-clip play_btn\ntap-clip next_btns\ntap-clip L1\nwait 3000");
        ASSERT_NE(level(), nullptr);
        ASSERT_EQ(clip("")->currentLabel(), "PLAYPAGE");
    }
    void newGame() {
        toIntroPage();
        tap("Play_level");
        ASSERT_EQ(clip("")->currentLabel(), "a1");
    }
    // The flags and items a case starts from, as if played so far.
    void grant(std::initializer_list<int> flags, std::initializer_list<int> items = {}) {
        for (int f : flags) level()->HIT_ID_ARR.at(f) = 1;
        for (int k : items) {
            level()->OBJECTTAKE_ARR.at(k) = 1;
            level()->GME_ARRAY.insert(level()->GME_ARRAY.begin(), k);
        }
        level()->OBJ_ARRANGE_FUN();
    }
};

}  // namespace lh::test
