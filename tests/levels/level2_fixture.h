// Level 2 as a player meets it: the real shell, the real art and Level2 on headless
// services, driven by runner script lines (tap-clip, drag-clip, wait, ...).
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "levels/level2.h"

namespace lh::test {

inline std::filesystem::path level2Scratch(const std::string& what) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("lh-level2-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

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

// The room view that holds zoom shot n.
inline int level2Room(int n) { return n <= 8 ? 1 : n <= 19 ? 2 : 3; }

class Level2Test : public ::testing::Test {
public:
    std::filesystem::path dataDir = level2Scratch("data");
    std::unique_ptr<HeadlessGame> g = std::make_unique<HeadlessGame>(dataDir);
    std::ostringstream out;
    std::unique_ptr<runner::Runner> r = std::make_unique<runner::Runner>(*g, out);

    ~Level2Test() override { std::filesystem::remove_all(dataDir); }

    MainClass& shell() { return g->game.shell(); }
    Level2* level() { return dynamic_cast<Level2*>(shell().Obj2.get()); }
    ClipPtr clip(const std::string& path) {
        const std::string full = path.empty() ? kLevel2Clip.substr(0, kLevel2Clip.size() - 1) : kLevel2Clip + path;
        auto c = shell().GAME_MC->find(full);
        if (!c) throw std::runtime_error("no clip at " + full);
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
    void tap(const std::string& path) { run("tap-clip " + kLevel2Clip + path); }
    void wait(int ms) { run("wait " + std::to_string(ms)); }
    static std::string zoom(int n) { return "Clip" + std::to_string(level2Room(n)) + "/m" + std::to_string(n); }
    static std::string puzzle(int n) { return zoom(n) + "/m" + std::to_string(n) + "_1"; }
    static std::string closed(int n) { return zoom(n) + "/m" + std::to_string(n) + "_2"; }
    static std::string icon(int k) { return "PAN_MC/CONT_MC/md" + std::to_string(k); }

    // Drags inventory item k onto the clip at path (below the level clip) and lets what
    // it starts play out.
    void drag(int k, const std::string& path, int settleMs = 1000) {
        run("drag-clip " + kLevel2Clip + icon(k) + " " + kLevel2Clip + path);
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
    // Taps the controls c{i} of zoom shot n's puzzle in order, waiting after each.
    void press(int n, std::initializer_list<int> controls, int gapMs = 350) {
        for (int c : controls) {
            tap(puzzle(n) + "/c" + std::to_string(c));
            wait(gapMs);
        }
    }
    // Turns each dial c{i} of zoom shot n from frame 1 to targets[i-1].
    void setDials(int n, std::initializer_list<int> targets) {
        int i = 1;
        for (int t : targets) {
            for (int f = 1; f < t; ++f) tap(puzzle(n) + "/c" + std::to_string(i));
            ++i;
        }
    }

    // From start-up through the unlock of level 2 to its intro page.
    void toIntroPage() {
        run("wait 4000\ntap-clip play_btn\ntap-clip next_btns\ntap-clip L2\ntap-clip level_ad/levelYes\n"
            "wait 1200\nads dismiss\ntap-clip L2\nwait 3000");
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
