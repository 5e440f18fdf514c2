// The monkey plays the real game: a bounded share of seeds in every test run, and its
// rules are shown to catch what they are there to catch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/headless_game.h"
#include "app/monkey/invariants.h"
#include "app/monkey/monkey.h"
#include "app/runner/runner.h"
#include "engine/level_engine.h"

namespace lh::monkey {
namespace {

long fromEnv(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v ? std::atol(v) : fallback;
}

TEST(MonkeyTest, SeedsPlayWithoutBreakingARule) {
    const long seeds = fromEnv("LH_MONKEY_SEEDS", 6), events = fromEnv("LH_MONKEY_EVENTS", 1500);
    for (long seed = 1; seed <= seeds; ++seed) {
        std::ostringstream log;
        Result r = run({.seed = static_cast<std::uint64_t>(seed), .events = events}, log);
        EXPECT_TRUE(r.ok) << log.str();
        EXPECT_EQ(r.events, events);
    }
}

TEST(MonkeyTest, SameSeedPlaysTheSameGame) {
    std::ostringstream a, b;
    Result first = run({.seed = 7, .events = 300}, a), second = run({.seed = 7, .events = 300}, b);
    EXPECT_EQ(first.restarts, second.restarts);
    EXPECT_EQ(first.levelsCompleted, second.levelsCompleted);
}

class InvariantsTest : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("lh-invariants-" + std::to_string(::getpid()));
    HeadlessGame g{dir};
    std::ostringstream out;
    runner::Runner r{g, out};
    Invariants rules;
    ~InvariantsTest() override { std::filesystem::remove_all(dir); }

    LevelEngine* intoLevel1() {
        r.run(runner::parseScript("wait 4000\ntap-clip play_btn\ntap-clip next_btns\ntap-clip L1\nwait 3000\n"
                                  "tap-clip StartGameMc/MainGameMc1/Play_level"));
        return dynamic_cast<LevelEngine*>(g.game.shell().Obj1.get());
    }
};

TEST_F(InvariantsTest, EachRuleSpeaksUpWhenBroken) {
    auto* level = intoLevel1();
    if (!level) GTEST_SKIP() << "level 1 is not built yet";
    EXPECT_EQ(rules.check(g), "");
    level->progressFlags[3] = 1;
    EXPECT_EQ(rules.check(g), "");
    level->progressFlags[3] = 0;
    EXPECT_EQ(rules.check(g), "level 1: progress flag 3 went back to 0");
    level->progressFlags[3] = 1;
    level->heldItems = {2};
    EXPECT_EQ(rules.check(g), "level 1: item 2 is held but not taken");
    level->takenFlags[2] = 1;
    level->heldItems = {2, 2};
    EXPECT_EQ(rules.check(g), "level 1: item 2 is held twice");
    level->heldItems = {2};
    g.game.shell().lockInput();
    EXPECT_EQ(rules.check(g), "");
    r.run(runner::parseScript("wait 16000"));
    EXPECT_NE(rules.check(g).find("input has been locked"), std::string::npos);
}

}  // namespace
}  // namespace lh::monkey
