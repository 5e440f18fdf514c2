// The real shell with the test level in place of level 1, on headless services, driven
// by runner script lines (tap-clip, drag-clip, wait, ...).
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "engine/level_engine.h"
#include "test_level.h"

namespace lh::test {

inline std::filesystem::path scratchDir(const std::string& what) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("lh-engine-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The shell's art and the shared level controls with the test level's art.
inline std::filesystem::path testAssets() {
    static const std::filesystem::path dir = [] {
        auto d = scratchDir("assets");
        std::filesystem::create_directories(d / "art");
        std::filesystem::copy(defaultAssetDir() / "sounds", d / "sounds");
        for (const char* f : {"shell.art", "level_ui.art"})
            std::filesystem::copy_file(defaultAssetDir() / "art" / f, d / "art" / f);
        std::filesystem::copy_file(std::filesystem::path(LH_TEST_LEVEL_ART), d / "art" / "test_level.art");
        return d;
    }();
    return dir;
}

inline LevelFactory testLevelFactory() {
    return [](int n, ClipPtr clip, MainClass& shell) -> std::shared_ptr<LevelObject> {
        if (n != 1) return nullptr;
        return std::make_shared<LevelEngine>(testLevelData(), std::move(clip), shell);
    };
}

inline const std::string L = "StartGameMc/MainGameMc1/";

class EngineTest : public ::testing::Test {
public:
    std::filesystem::path dataDir = scratchDir("data");
    std::unique_ptr<HeadlessGame> g = makeGame();
    std::ostringstream out;
    std::unique_ptr<runner::Runner> r = std::make_unique<runner::Runner>(*g, out);

    ~EngineTest() override { std::filesystem::remove_all(dataDir); }

    std::unique_ptr<HeadlessGame> makeGame() {
        return std::make_unique<HeadlessGame>(dataDir, Settings{}, testAssets(), testLevelFactory());
    }
    // A fresh start of the application on the same data folder (its saved games stay).
    void restart() {
        r.reset();
        g.reset();
        g = makeGame();
        r = std::make_unique<runner::Runner>(*g, out);
    }

    MainClass& shell() { return g->game.shell(); }
    LevelEngine* level() { return dynamic_cast<LevelEngine*>(shell().Obj1.get()); }
    // The clip at a path below the level clip; a missing one fails the test with its path.
    ClipPtr clip(const std::string& path) {
        auto c = path.empty() ? shell().GAME_MC->find(L.substr(0, L.size() - 1)) : shell().GAME_MC->find(L + path);
        if (!c) throw std::runtime_error("no clip at " + L + path);
        return c;
    }
    int flag(int n) { return level()->HIT_ID_ARR.at(n); }
    bool inputOn() { return shell().GAME_MC->inputEnabled(); }

    void run(const std::string& script) {
        try {
            r->run(runner::parseScript(script));
        } catch (const runner::ScriptError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    void tap(const std::string& path) { run("tap-clip " + L + path); }
    void wait(int ms) { run("wait " + std::to_string(ms)); }
    // Drags inventory item k onto the clip at path (relative to the level clip).
    void drag(int k, const std::string& path) {
        run("drag-clip " + L + "PAN_MC/CONT_MC/md" + std::to_string(k) + " " + L + path);
    }
    // Takes an item lying in the open zoom shot n and lets its flight land.
    void take(int n, int k) {
        tap("Clip" + std::to_string(roomOf(level()->data(), n)) + "/m" + std::to_string(n) + "/m" + std::to_string(n) +
            "_1/obj" + std::to_string(k) + "_0");
        wait(600);
    }
    std::string zoom(int n) {
        return "Clip" + std::to_string(roomOf(level()->data(), n)) + "/m" + std::to_string(n);
    }
    std::string puzzle(int n) { return zoom(n) + "/m" + std::to_string(n) + "_1"; }
    void open(int n) { tap(zoom(n)); }
    void down() { tap("DownBtn"); }
    bool inRoom() {
        auto label = clip("")->currentLabel();
        return label == "a1" || label == "a2" || label == "a3";
    }
    void toRoom(int room) {
        while (inRoom() && level()->GME_FRAME - 1 < room) tap("RightBtn");
        while (inRoom() && level()->GME_FRAME - 1 > room) tap("LeftBtn");
    }

    // From start-up into the level's intro page, then a new game.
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
    // Gives the level the flags and items a test starts from, as if played so far.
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
