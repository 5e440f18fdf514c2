// The real shell and its art on headless services, driven by runner scripts.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "tests/support/scratch.h"
#include "tests/support/test_own_pages.h"

namespace lh::test {

// A level that only records what the shell asks of it.
struct RecordingLevel : LevelObject {
    explicit RecordingLevel(std::vector<std::string>& log, int n) : log(log), n(n) {}
    void save() override { log.push_back("save " + std::to_string(n)); }
    void removeLevelClips() override { log.push_back("remove " + std::to_string(n)); }
    void showCompletePage() override { log.push_back("final " + std::to_string(n)); }
    nlohmann::json dump() const override { return {{"n", n}}; }
    std::vector<std::string>& log;
    int n;
};

inline std::filesystem::path freshDataDir() {
    static std::atomic<int> counter{0};
    auto dir = ::lh::test::ScratchRoot::path() /
               ("lh-shell-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    return dir;
}

class ShellTest : public ::testing::Test {
protected:
    std::vector<std::string> levelLog;
    std::filesystem::path dataDir = freshDataDir();
    HeadlessGame g{dataDir, withOwnPages(), defaultAssetDir(), recordingLevels()};
    std::ostringstream out;
    runner::Runner r{g, out};

    ~ShellTest() override { std::filesystem::remove_all(dataDir); }

    // The game's levels, each built as a recording level.
    LevelRegistry recordingLevels() {
        LevelRegistry levels = gameLevels();
        for (LevelEntry& level : levels)
            level.build = [this](const LevelEntry& e, ClipPtr, ShellForLevels&) {
                return std::make_shared<RecordingLevel>(levelLog, e.number);
            };
        return levels;
    }

    GameShell& shell() { return g.game.shell(); }
    nlohmann::json state() { return runner::dumpState(g); }

    // Runs script lines; a failed expect fails the test with the runner's message.
    void run(const std::string& script) {
        try {
            r.run(runner::parseScript(script));
        } catch (const runner::ScriptError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    // From start-up to the level-select screen, as a player taps through.
    void toLevelSelect() {
        run("wait 4000\n"
            "expect root \"a2\"\n"
            "tap-clip play_btn\n"
            "tap-clip next_btns\n"
            "expect root \"a4\"\n");
    }
    void toGame(int level = 1) {
        toLevelSelect();
        run("tap-clip L" + std::to_string(level) + "\nexpect root \"a5\"\n");
    }
    // What the exit door does to start the ad break.
    void startAdBreak() {
        shell().doorStartedOpening();
        shell().adBreakClip()->setVisible(true);
        shell().adBreakClip()->gotoAndStop("a2");
        shell().adBreakAnimation()->gotoAndPlay("a2");
    }
};

}  // namespace lh::test
