// The monkey plays the real game: a bounded share of seeds in every test run, and its
// rules are shown to catch what they are there to catch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "app/headless_game.h"
#include "app/monkey/invariants.h"
#include "app/monkey/monkey.h"
#include "app/monkey/targets.h"
#include "app/runner/runner.h"
#include "engine/level_test_access.h"
#include "tests/support/scratch.h"

namespace lh::monkey {
namespace {

long fromEnv(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v ? std::atol(v) : fallback;
}

class EveryMix : public ::testing::TestWithParam<Mix> {};

TEST_P(EveryMix, SeedsPlayWithoutBreakingARule) {
    // Roaming is quick: six seeds of 1,500 events. Play and transitions replay walkthroughs
    // at every start: three seeds of 800.
    const bool roam = GetParam() == Mix::Roam;
    const long seeds = fromEnv("LH_MONKEY_SEEDS", roam ? 6 : 3), events = fromEnv("LH_MONKEY_EVENTS", roam ? 1500 : 800);
    for (long seed = 1; seed <= seeds; ++seed) {
        std::ostringstream log;
        Result r = run({.seed = static_cast<std::uint64_t>(seed), .events = events, .mix = GetParam()}, log);
        EXPECT_TRUE(r.ok) << log.str();
        EXPECT_EQ(r.events, events);
    }
}

// The same seed passes through the same states, event by event; another seed does not.
TEST_P(EveryMix, SameSeedPassesThroughTheSameStates) {
    std::ostringstream a, b, c;
    Result first = run({.seed = 7, .events = 300, .mix = GetParam()}, a);
    Result second = run({.seed = 7, .events = 300, .mix = GetParam()}, b);
    Result other = run({.seed = 8, .events = 300, .mix = GetParam()}, c);
    ASSERT_TRUE(first.ok && second.ok && other.ok) << a.str() << b.str() << c.str();
    EXPECT_EQ(first.stateHash, second.stateHash);
    EXPECT_EQ(first.restarts, second.restarts);
    EXPECT_EQ(first.levelsCompleted, second.levelsCompleted);
    EXPECT_NE(first.stateHash, other.stateHash);
}

INSTANTIATE_TEST_SUITE_P(Mixes, EveryMix, ::testing::Values(Mix::Roam, Mix::Play, Mix::Transitions),
                         [](const auto& info) { return std::string(mixName(info.param)); });

TEST(MonkeyTest, PlayStartsAlongTheWalkthroughsReachTheCompletePage) {
    std::ostringstream log;
    long completed = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        Result r = run({.seed = seed, .events = 400, .mix = Mix::Transitions}, log);
        ASSERT_TRUE(r.ok) << log.str();
        completed += r.levelsCompleted;
    }
    EXPECT_GT(completed, 0) << "no level reached its complete page";
}

// A start along a walkthrough made from the folder kept the first time is the start that
// playing the walkthrough again makes: the run passes through the same states. (Play and
// transitions start the same way; transitions starts far more often.)
TEST(MonkeyTest, KeptStartsPlayAsReplayedOnes) {
    std::ostringstream a, b;
    Result kept = run({.seed = 3, .events = 600, .mix = Mix::Transitions}, a);
    Result replayed = run({.seed = 3, .events = 600, .mix = Mix::Transitions, .replayEveryStart = true}, b);
    ASSERT_TRUE(kept.ok && replayed.ok) << a.str() << b.str();
    EXPECT_GT(kept.keptStarts, 0) << "no start was drawn twice";
    EXPECT_EQ(replayed.keptStarts, 0);
    EXPECT_EQ(kept.stateHash, replayed.stateHash);
    EXPECT_EQ(kept.restarts, replayed.restarts);
    EXPECT_EQ(kept.levelsCompleted, replayed.levelsCompleted);
}

TEST(MonkeyTest, MixesAreNamed) {
    Mix m = Mix::Roam;
    EXPECT_TRUE(parseMix("transitions", m));
    EXPECT_EQ(m, Mix::Transitions);
    EXPECT_FALSE(parseMix("Play", m));
    EXPECT_EQ(m, Mix::Transitions);
}

class InvariantsTest : public ::testing::Test {
protected:
    std::filesystem::path dir = ::lh::test::ScratchRoot::path() / ("lh-invariants-" + std::to_string(::getpid()));
    HeadlessGame g{dir};
    std::ostringstream out;
    runner::Runner r{g, out};
    Invariants rules;
    ~InvariantsTest() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<LevelTestAccess> intoLevel1() {
        r.run(runner::parseScript("wait 4000\ntap-clip play_btn\ntap-clip next_btns\ntap-clip L1\nwait 3000\n"
                                  "tap-clip StartGameMc/MainGameMc1/Play_level"));
        return levelTestAccess(g.game.shell().builtLevel(1));
    }
};

TEST_F(InvariantsTest, EachRuleSpeaksUpWhenBroken) {
    auto level = intoLevel1();
    if (!level) GTEST_SKIP() << "level 1 is not built yet";
    EXPECT_EQ(rules.check(g), "");
    level->setStoredFlag(3, 1);
    EXPECT_EQ(rules.check(g), "");
    level->setStoredFlag(3, 0);
    EXPECT_EQ(rules.check(g), "level 1: progress flag 3 went back to 0");
    level->setStoredFlag(3, 1);
    level->setHeldItems({2});
    EXPECT_EQ(rules.check(g), "level 1: item 2 is held but not taken");
    level->setTakenFlag(2, 1);
    level->setHeldItems({2, 2});
    EXPECT_EQ(rules.check(g), "level 1: item 2 is held twice");
    level->setHeldItems({2});
    g.game.shell().lockInput();
    EXPECT_EQ(rules.check(g), "");
    r.run(runner::parseScript("wait 16000"));
    EXPECT_NE(rules.check(g).find("input has been locked"), std::string::npos);
}

// A key pressed while a level's curtain opens brings the exit dialog up with the input
// still locked: the dialog's own buttons answer and the monkey reaches them (and nothing
// behind it), the lock waits for the answer without breaking the rule, and the answer lets
// it go.
TEST_F(InvariantsTest, TheExitDialogUnderTheLockIsAwaitedAndReached) {
    r.run(runner::parseScript("wait 4000\ntap-clip play_btn\ntap-clip next_btns\ntap-clip L1\nwait 100\nkey back\nwait 2000"));
    GameShell& shell = g.game.shell();
    ASSERT_TRUE(shell.lifecycle().exitDialogUp());
    ASSERT_FALSE(shell.rootClip()->inputEnabled());
    const ClipPtr dialog = shell.rootClip()->find("ext_level"), no = shell.rootClip()->find("ext_level/exNo");
    ASSERT_TRUE(dialog && no);
    const std::vector<ClipPtr> targets = reachable(g.game.stage(), PointerEvent::Tap);
    EXPECT_NE(std::find(targets.begin(), targets.end(), no), targets.end());
    for (const ClipPtr& t : targets) {
        const Clip* c = t.get();
        while (c && c != dialog.get()) c = c->parent();
        EXPECT_TRUE(c) << t->name() << " is behind the dialog";
    }
    EXPECT_EQ(rules.check(g), "");
    r.run(runner::parseScript("wait 16000"));
    EXPECT_EQ(rules.check(g), "");
    r.run(runner::parseScript("tap-clip ext_level/exNo\nwait 3000"));
    EXPECT_FALSE(shell.lifecycle().exitDialogUp());
    EXPECT_TRUE(shell.rootClip()->inputEnabled());
    EXPECT_EQ(rules.check(g), "");
}

// A continued game is checked against the saved game it came from.
TEST_F(InvariantsTest, AContinuedGameDifferingFromItsSaveIsCaught) {
    auto level = intoLevel1();
    if (!level) GTEST_SKIP() << "level 1 is not built yet";
    level->setStoredFlag(3, 1);
    level->setTakenFlag(2, 1);
    level->setHeldItems({2});
    g.game.shell().builtLevel(1)->save();
    const nlohmann::json saved = runner::dumpState(g)["stores"]["Lanternhall_01"];
    EXPECT_EQ(continuedAsSaved(g, 1, saved), "");
    EXPECT_EQ(continuedAsSaved(g, 1, nullptr), "level 1 continued: there was no saved game to continue");

    nlohmann::json flag = saved;
    flag["HIT_ID_ARR"][3] = 0;
    EXPECT_EQ(continuedAsSaved(g, 1, flag), "level 1 continued: progress flag 3 is 1, the saved game has 0");
    nlohmann::json item = saved;
    item["OBJECTTAKE_ARR"][5][1] = 1;
    EXPECT_EQ(continuedAsSaved(g, 1, item), "level 1 continued: the taken flag of item 5 differs from the saved game's");
    nlohmann::json held = saved;
    held["GME_ARRAY"] = {2, 5};
    EXPECT_NE(continuedAsSaved(g, 1, held).find("holds items [2]"), std::string::npos);
    nlohmann::json room = saved;
    room["GME_FRAME"] = 3;
    EXPECT_NE(continuedAsSaved(g, 1, room).find("is in room view 1"), std::string::npos);
}

}  // namespace
}  // namespace lh::monkey
