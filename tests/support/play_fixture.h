// A game to play in a test: the real shell on headless services with a level's art and
// tables, driven by runner script lines (tap-clip, drag-clip, wait, ...), with the small
// steps every level test takes (into the level, a new game, a room, a zoom shot, a drag).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/headless_game.h"

#include "test_own_pages.h"
#include "app/runner/runner.h"
#include "engine/level_entry.h"
#include "engine/level_state_view.h"
#include "engine/level_test_access.h"
#include "tests/support/scratch.h"

namespace lh {
// A row of a level table in a test's name or failure.
inline void PrintTo(const LevelEntry& level, std::ostream* out) { *out << "level " << level.number; }
}  // namespace lh

namespace lh::test {

// The tables of the game's level n, as the game builds them.
inline LevelData gameLevelTables(int n) { return levelTables(gameLevels().at(static_cast<std::size_t>(n - 1))); }

class PlayTest : public ::testing::Test {
public:
    explicit PlayTest(int levelNumber, std::filesystem::path assets = defaultAssetDir(), LevelRegistry levels = gameLevels())
        : n(levelNumber), L("StartGameMc/MainGameMc" + std::to_string(levelNumber) + "/"), assets_(std::move(assets)),
          levels_(std::move(levels)) {}
    ~PlayTest() override {
        r.reset();
        g.reset();
        std::filesystem::remove_all(dataDir);
    }

    const int n;          // the level played
    const std::string L;  // the path of its level clip, ending in '/'

private:
    // Declared before the game, which is made from them.
    std::filesystem::path assets_;
    LevelRegistry levels_;

public:
    std::filesystem::path dataDir = scratchDir("data");
    std::ostringstream out;
    std::unique_ptr<HeadlessGame> g = makeGame();
    std::unique_ptr<runner::Runner> r = std::make_unique<runner::Runner>(*g, out);

    // A fresh start of the application on the same data folder (its saved games stay).
    void restart() {
        r.reset();
        g.reset();
        g = makeGame();
        r = std::make_unique<runner::Runner>(*g, out);
    }

    GameShell& shell() { return g->game.shell(); }
    // The level's state, read only, and what a test may do to the level beyond a player's input.
    const LevelStateView* level() { return levelState(shell().builtLevel(n)); }
    std::unique_ptr<LevelTestAccess> levelAccess() { return levelTestAccess(shell().builtLevel(n)); }
    void saveLevel() { shell().builtLevel(n)->save(); }
    nlohmann::json state() { return runner::dumpState(*g); }
    // The clip at a path below the level clip ("" is the level clip); a missing one fails
    // the test with its path.
    ClipPtr clip(const std::string& path) {
        auto c = shell().rootClip()->find(path.empty() ? L.substr(0, L.size() - 1) : L + path);
        if (!c) throw std::runtime_error("no clip at " + L + path);
        return c;
    }
    int flag(int f) { return level()->progressFlags().at(f); }
    bool taken(int k) { return level()->takenFlags().at(k) == 1; }
    bool inputOn() { return shell().rootClip()->inputEnabled(); }
    // Every sound the game asked for so far, in order, and the newest of them.
    const std::vector<std::string>& sounds() { return g->device.sound.played(); }
    std::string lastSound() { return sounds().empty() ? "" : sounds().back(); }

    // Runs script lines; a failed line fails the test with the runner's message.
    void run(const std::string& script) {
        try {
            run(runner::parseScript(script));
        } catch (const runner::ScriptError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    void run(const std::vector<runner::Command>& commands) {
        try {
            r->run(commands);
        } catch (const runner::ScriptError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    void tap(const std::string& path) { run("tap-clip " + L + path); }
    void wait(int ms) { run("wait " + std::to_string(ms)); }
    // Presses an inventory icon and lets go of it where it is (opens its close-up, if any).
    void pressIcon(int k) {
        const std::string icon = L + "PAN_MC/CONT_MC/md" + std::to_string(k);
        run("press-clip " + icon + "\nrelease-clip " + icon);
    }
    // Drags inventory item k onto the clip at a path below the level clip.
    void drag(int k, const std::string& path) {
        run("drag-clip " + L + "PAN_MC/CONT_MC/md" + std::to_string(k) + " " + L + path);
    }

    bool held(int k) { return std::find(level()->heldItems().begin(), level()->heldItems().end(), k) != level()->heldItems().end(); }
    static std::string icon(int k) { return "PAN_MC/CONT_MC/md" + std::to_string(k); }
    std::string zoom(int z) { return "Clip" + std::to_string(roomOf(level()->tables(), z)) + "/m" + std::to_string(z); }
    std::string puzzle(int z) { return zoom(z) + "/m" + std::to_string(z) + "_1"; }
    std::string closed(int z) { return zoom(z) + "/m" + std::to_string(z) + "_2"; }
    void open(int z) { tap(zoom(z)); }
    void down() { tap("DownBtn"); }
    // Takes item k lying in the open zoom shot z and lets its flight land.
    void take(int z, int k) {
        tap(puzzle(z) + "/obj" + std::to_string(k) + "_0");
        wait(600);
    }
    // Drops item k on zoom shot z's drop area and lets what it starts play out.
    void dropOn(int k, int z, int settleMs = 1000) {
        drag(k, puzzle(z) + "/hitMc");
        wait(settleMs);
    }
    // Taps the controls c{i} of zoom shot z's puzzle in order, waiting after each.
    void press(int z, const std::vector<int>& controls, int gapMs = 350) {
        for (int c : controls) {
            tap(puzzle(z) + "/c" + std::to_string(c));
            if (gapMs > 0) wait(gapMs);
        }
    }
    // Turns each dial c{i} of zoom shot z from frame 1 to targets[i-1].
    void setDials(int z, const std::vector<int>& targets) {
        for (std::size_t i = 0; i < targets.size(); ++i)
            for (int f = 1; f < targets[i]; ++f) tap(puzzle(z) + "/c" + std::to_string(i + 1));
    }
    bool inRoom() {
        auto label = clip("")->currentLabel();
        return label == "a1" || label == "a2" || label == "a3";
    }
    void toRoom(int room) {
        while (inRoom() && level()->roomFrame() - 1 < room) tap("RightBtn");
        while (inRoom() && level()->roomFrame() - 1 > room) tap("LeftBtn");
    }

    // From start-up to the level's intro page; levels 2 and 3 are unlocked on the way by
    // agreeing to watch the advert.
    void toIntroPage() {
        const std::string button = "L" + std::to_string(n);
        run("wait 4000\ntap-clip play_btn\ntap-clip next_btns");
        if (n > 1) run("tap-clip " + button + "\ntap-clip level_ad/levelYes\nwait 1200\nads dismiss");
        run("tap-clip " + button + "\nwait 3000");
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
        auto access = levelAccess();
        for (int f : flags) access->setStoredFlag(f, 1);
        for (int k : items) access->giveItem(k);
        access->arrangeInventory();
    }

private:
    std::unique_ptr<HeadlessGame> makeGame() { return std::make_unique<HeadlessGame>(dataDir, withOwnPages(), assets_, levels_); }
};

}  // namespace lh::test
