// A puzzle behind a tap (a dial face, the tray, the star map) puts the player in its inner
// view; once it is solved, the first tap on Back must show something happen: the zoom shot
// closes, or the close-up changes to its solved look. Every such zoom shot of each level's
// tables is solved as its walkthrough solves it, left to settle, and stepped back from once.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "engine/level_state_view.h"
#include "platform/draw_list.h"
#include "tests/levels/walkthrough_file.h"
#include "tests/support/play_fixture.h"
#include "tests/support/registered_levels.h"
#include "zoomshots/puzzles.h"

namespace lh::test {
namespace {

const LevelStateView* playing(HeadlessGame& game) {
    return levelState(game.game.shell().currentLevel());
}

// The zoom shots whose tap enters an inner view, with the flag their puzzle's solve sets.
std::map<int, int> innerViews(const LevelData& data) {
    std::map<int, int> out;
    for (const auto& z : data.zoomShots)
        if (z.n > 0 && z.click.enterInner && z.puzzle) out[z.n] = z.puzzle->solvedFlag();
    return out;
}

// For each of them, how many walkthrough lines solve it (with the zoom shot open).
std::map<int, std::size_t> solvingLines(int level, const std::vector<runner::Command>& script,
                                        const std::map<int, int>& inner) {
    std::map<int, std::size_t> out;
    const auto data = scratchDir("inner-walk");
    {
        HeadlessGame game(data);
        std::ostringstream log;
        runner::Runner run(game, log);
        for (std::size_t i = 0; i < script.size(); ++i) {
            if (!movesTheGame(script[i])) continue;
            run.step(script[i]);
            auto* l = playing(game);
            if (!l || l->tables().level != level) continue;
            for (const auto& [z, flag] : inner)
                if (!out.count(z) && l->openShot() == z && l->progressFlags().at(flag) == 1) out[z] = i + 1;
        }
    }
    std::filesystem::remove_all(data);
    return out;
}

class InnerViewBack : public ::testing::TestWithParam<int> {};

TEST_P(InnerViewBack, TheFirstBackAfterASolveShowsAChange) {
    const int level = GetParam();
    const auto inner = innerViews(gameLevelTables(level));
    ASSERT_FALSE(inner.empty()) << "level " << level << " has no inner views";
    const auto script = walkthroughCommands(walkthroughScript(level));
    const auto solved = solvingLines(level, script, inner);
    const std::string L = "StartGameMc/MainGameMc" + std::to_string(level) + "/";

    for (const auto& [z, flag] : inner) {
        SCOPED_TRACE("zoom shot " + std::to_string(z));
        ASSERT_TRUE(solved.count(z)) << "the walkthrough never solves it";
        const auto data = scratchDir("inner-back");
        {
            HeadlessGame game(data);
            std::ostringstream log;
            runner::Runner run(game, log);
            for (std::size_t i = 0; i < solved.at(z); ++i)
                if (movesTheGame(script[i])) run.step(script[i]);
            run.run(runner::parseScript("wait 4000"));  // the solve plays out and settles
            auto* l = playing(game);
            ASSERT_EQ(l->openShot(), z);
            const ClipPtr puzzle = l->levelClip()->find("Clip" + std::to_string(roomOf(l->tables(), z)) + "/m" +
                                                        std::to_string(z) + "/m" + std::to_string(z) + "_1");
            ASSERT_NE(puzzle, nullptr);
            const int frameBefore = puzzle->currentFrame();
            const DrawList before = buildDrawList(*puzzle);

            run.run(runner::parseScript("tap-clip " + L + "DownBtn"));
            const bool closed = l->openShot() == 0;
            const bool newLook = puzzle->currentFrame() != frameBefore && !(buildDrawList(*puzzle) == before);
            EXPECT_TRUE(closed || newLook) << "Back left the close-up looking as it did (frame " << frameBefore
                                           << ", label " << puzzle->currentLabel() << ")";
        }
        std::filesystem::remove_all(data);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, InnerViewBack, ::testing::ValuesIn(levelNumbers()), levelCaseName);

}  // namespace
}  // namespace lh::test
