// Each level's walkthrough (tests/levels/walkthroughs), as the level tests read and play it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "app/runner/script.h"
#include "tests/support/play_fixture.h"

namespace lh::test {

inline std::filesystem::path walkthroughPath(const std::string& name) {
    return std::filesystem::path(LH_WALKTHROUGH_DIR) / name;
}

inline std::vector<runner::Command> walkthroughCommands(const std::string& name) {
    return runner::parseScriptFile(walkthroughPath(name));
}

// The walkthrough's taps, drags and waits; its checks are the walkthrough test's.
inline bool movesTheGame(const runner::Command& c) { return c.isInput() || c.op == runner::Op::Wait; }

// Plays a walkthrough in a headless game on a scratch folder and calls
// afterMove(game, command, "after line N: TEXT") after each of its taps, drags and waits.
template <class AfterMove>
void playWalkthrough(const std::string& name, const std::string& scratch, AfterMove&& afterMove) {
    const auto commands = walkthroughCommands(name);
    const auto data = scratchDir(scratch);
    {
        HeadlessGame game(data);
        std::ostringstream out;
        runner::Runner run(game, out);
        for (const auto& c : commands) {
            ASSERT_NO_THROW(run.step(c)) << c.text;
            if (movesTheGame(c)) afterMove(game, c, "after line " + std::to_string(c.line) + ": " + c.text);
        }
    }
    std::filesystem::remove_all(data);
}

}  // namespace lh::test
