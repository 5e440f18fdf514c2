// The explorer on the engine tests' small level: it finishes the level, and it finds a dead
// end planted in a copy of the tables, with a script that reaches it.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "app/explorer/explorer.h"
#include "app/worker_count.h"
#include "tests/engine/engine_fixture.h"
#include "zoomshots/zoom_host.h"

namespace lh::test {
namespace {

using explore::Options;

// The small level cut down to its one chain to the door, so that its every state is
// searched in seconds: item 1 (zoom shot 1) on the reveal of zoom shot 2, the cells of zoom
// shot 3, item 3 on the two-stage reveal (zoom shot 4), the dials (zoom shot 5), the group
// of items 4 and 5 (zoom shot 6) and its key on the door (zoom shot 9). Item 3's second
// target, zoom shot 11, stays in play. What lay beside the chain is shut: the presses of
// zoom shot 7 wait for the door's own last flag (so those of zoom shot 8 wait for ever),
// the look (zoom shot 10) sets nothing, and item 7 no longer lies loose in room 2, so item
// 2's close-up has nothing to reveal.
LevelData oneChain() {
    LevelData d = testLevelData();
    d.zoomShots[7].puzzle = zs::orderedReset({.buttons = 2, .order = {2, 1}, .gates = {12}, .goal = 8, .success = "a2",
                                              .lamps = {{"lamp", {1, 2}}}});
    d.zoomShots[10].labels = {};
    d.rooms[1].looseItems = {};
    return d;
}

// The chain with one fault of design: the clock face (zoom shot 11) uses up the two-target
// item 3 as soon as its own flag is set, so a player who tries it there first can never
// open the two-stage reveal (zoom shot 4), and the key is never found.
LevelData itemUsedUpTooSoon() {
    LevelData d = oneChain();
    d.zoomShots[11].labels = {zs::skip(15, "a3"), zs::mark(15), zs::settle({}, zs::SettleExtra{.item = 3, .whenAll = {15}})};
    return d;
}

// The dials of zoom shot 5 as a lock that reads its figures from item 2 (handed out by zoom
// shot 2, needed nowhere else in the chain since zoom shot 8 never opens): the solving tap
// uses the item up, and the solve's flag (4, by the success label's mark) comes only with
// the success animation 140 ms later. Nothing locks the input and nothing plays in between:
// the step only waits on its timer. A game saved and killed in those 140 ms holds the item
// gone and the dials unsolved, which the level's check refuses when it is read back: the
// save is set aside and the progress lost, a state the explorer goes no further from.
class FlagAfterItsItem : public zs::Puzzle {
public:
    std::vector<zs::ControlNeed> needs() const override { return {{"c1", 3}, {"c2", 3}}; }
    zs::PuzzleDescription description() const override { return {zs::PuzzleKind::Dials, {"c1", "c2"}, {2, 2}}; }
    int solvedFlag() const override { return 4; }
    std::vector<int> gates() const override { return {3}; }
    int usedItem() const override { return 2; }
    void setUp(zs::ZoomHost& host, const ClipPtr& puzzle) override {
        ClipRef ref = puzzle;
        for (const char* name : {"c1", "c2"}) {
            ClipPtr c = puzzle->child(name);
            c->gotoAndStop(1);
            c->setButtonMode(true);
            ClipRef dial = c;
            c->on(PointerEvent::Tap, "PUZZLE", host.guard([&host, ref, dial] {
                ClipPtr d = dial.lock(), p = ref.lock();
                if (!d || !p) return;
                d->gotoAndStop(d->currentFrame() == 2 ? 1 : 2);
                if (!zs::gatesOpen(host, {3}) || p->child("c1")->currentFrame() != 2 || p->child("c2")->currentFrame() != 2)
                    return;
                host.useUpItem(2);
                host.later(140, [ref] {
                    if (ClipPtr q = ref.lock(); q && q->alive()) q->gotoAndPlay("a3");
                });
            }));
        }
    }
};

LevelData flagSetAfterItsItemIsUsedUp() {
    LevelData d = oneChain();
    d.zoomShots[5].puzzle = std::make_shared<FlagAfterItsItem>();
    return d;
}

// The chain's shortest way from a new game to the complete page, as the whole search finds
// it (FinishesTheChainAndFindsNoDeadEnd checks it is still that).
const std::filesystem::path kChainWalk = LH_ONE_CHAIN_WALK;

std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Under the sanitizers a search costs six times as much (each fork copies a much larger
// process, each step runs unoptimised), and the whole searches would take most of an hour on
// two cores. There the two searches of the whole chain are left to the optimised build, and
// the search for the dead end inside a timed step starts from a state along the chain's walk,
// just before the part of the chain it is about, and searches the rest of the level whole
// from there: the explorer's own code (forks, interruptions, dead ends and their scripts) is
// what the sanitizers look at, not how much of the level is covered.
#ifdef LH_EXPLORER_SEARCHES_CUT_SMALL
constexpr bool kCutSmall = true;
#else
constexpr bool kCutSmall = false;
#endif

// The walk's runner lines up to its step `step` (the step's own lines left out).
explore::Lines walkBefore(int step) {
    explore::Lines lines;
    const std::string mark = "# step " + std::to_string(step) + ":";
    for (const auto& line : readLines(kChainWalk)) {
        if (line.rfind(mark, 0) == 0) return lines;
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    ADD_FAILURE() << kChainWalk << " has no " << mark;
    return lines;
}

// The most processes a search of these tests runs at once: as many as the test may use
// cores, up to the four the tests declare to ctest.
int searchJobs() { return std::min(workerCount().count, 4); }

// `cutSmallAt`: the step of the chain's walk a search cut small starts from.
Options optionsFor(LevelData (*tables)(), int cutSmallAt = 0) {
    Options o;
    o.setup.level = 1;
    o.setup.assets = testAssets();
    o.setup.levels = testLevels();
    o.setup.levels[0].tables = tables;
    o.answers = LH_TEST_LEVEL_ANSWERS;
    o.jobs = searchJobs();
    if (kCutSmall && cutSmallAt > 0) o.startLines = walkBefore(cutSmallAt);
    return o;
}

// The search's record, as LH_EXPLORER_RECORD keeps it: each state's kind, and each action
// tried as (from, to, how).
struct Record {
    std::map<std::string, std::string> kinds;
    std::vector<std::array<std::string, 3>> edges;
};

Record readRecord(const std::filesystem::path& file) {
    Record rec;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        std::istringstream w(line);
        std::string tag, a, b, c;
        w >> tag >> a >> b >> c;
        if (tag == "N") rec.kinds[a] = c;
        if (tag != "E") continue;
        std::string how;
        std::getline(w, how);
        rec.edges.push_back({a, b, how.substr(1, how.find('\x1e') - 1)});
    }
    return rec;
}

// A search that ran to its end without a word, on a level that can still be finished the
// right way round (item 1, zoom shot 2, the cells, item 3, the dials, the group, the key).
void expectWholeSearch(const explore::Result& r, const std::ostringstream& log) {
    EXPECT_EQ(log.str(), "");
    EXPECT_FALSE(r.bounded);
    EXPECT_GT(r.finishLength, kCutSmall ? 2 : 8);  // from a state along the way, a few actions
    EXPECT_GE(r.mostAtOnce, 1);
    EXPECT_LE(r.mostAtOnce, searchJobs());
}

TEST(Explorer, FinishesTheChainAndFindsNoDeadEnd) {
    if (kCutSmall) GTEST_SKIP() << "a search of the whole chain, run in the optimised build";
    std::ostringstream log;
    const auto recordDir = scratchDir("explorer-record");
    const auto recordFile = recordDir / "record";
    ::setenv("LH_EXPLORER_RECORD", recordFile.c_str(), 1);
    auto r = explore::explore(optionsFor(oneChain), log);
    ::unsetenv("LH_EXPLORER_RECORD");
    expectWholeSearch(r, log);
    // The walk the searches cut small start along is still a shortest way to the complete
    // page: as many steps as the search's, and it finishes the level (of several ways as
    // short, the search may find another).
    if (!kCutSmall) {
        const auto walk = readLines(kChainWalk);
        const auto steps = std::count_if(walk.begin(), walk.end(), [](const std::string& l) { return l.rfind("# step ", 0) == 0; });
        explore::GameSetup setup = optionsFor(oneChain).setup;
        setup.dataDir = scratchDir("explorer-walk");
        explore::Play play(setup);
        explore::Lines lines;
        std::copy_if(walk.begin(), walk.end(), std::back_inserter(lines), [](const std::string& l) { return !l.empty() && l[0] != '#'; });
        play.run(lines);
        play.settle();
        if (steps != r.finishLength + 1 || !play.complete()) {
            const std::filesystem::path found = std::filesystem::path(LH_TEST_OUT_DIR) / "one_chain_walk.txt";
            std::ofstream out(found, std::ios::binary);
            for (const auto& line : r.finishScript.front()) out << line << "\n";
            ADD_FAILURE() << kChainWalk << " is no longer a shortest walk of the chain (" << steps - 1
                          << " actions, finishing: " << play.complete() << "; the search's takes " << r.finishLength
                          << "): the one found is in " << found << " (copy it over the old one when the change of the level is meant)";
        }
    }
    EXPECT_TRUE(r.deadEnds.empty()) << r.deadEnds.front().how;
    EXPECT_EQ(r.deadStates, 0);
    EXPECT_EQ(r.unknownStates, 0);
    EXPECT_EQ(r.finishScript.size(), 1u);
    EXPECT_EQ(r.finishSteps.size(), static_cast<size_t>(r.finishLength));
    EXPECT_GE(r.longestToFinish, r.finishLength);
    EXPECT_GT(r.actions, r.states);

    // The back key is played as steps of its own: in the wait for the exit dialog an item is
    // dropped, the dialog comes up over the drop's step (one action of the player's inside
    // it), and "no" is answered there.
    Record rec = readRecord(recordFile);
    std::set<std::string> dialogsAfterADrop;
    for (const auto& [from, to, how] : rec.edges)
        if (rec.kinds[from] == "due" && how.rfind("drag-clip ", 0) == 0 && rec.kinds[to] == "mid+1")
            dialogsAfterADrop.insert(to);
    EXPECT_FALSE(dialogsAfterADrop.empty());
    const bool answered = std::any_of(rec.edges.begin(), rec.edges.end(), [&](const auto& e) {
        return dialogsAfterADrop.count(e[0]) && e[2] == "tap-clip ext_level/exNo";
    });
    EXPECT_TRUE(answered);
    std::filesystem::remove_all(recordDir);
}

TEST(Explorer, FindsThePlantedDeadEndWithAScriptThatReachesIt) {
    if (kCutSmall) GTEST_SKIP() << "a search of the whole chain, run in the optimised build";
    std::ostringstream log;
    auto options = optionsFor(itemUsedUpTooSoon);
    auto r = explore::explore(options, log);
    expectWholeSearch(r, log);
    ASSERT_FALSE(r.deadEnds.empty());
    EXPECT_GT(r.deadStates, 0);
    const auto& d = r.deadEnds.front();
    ASSERT_EQ(d.runs.size(), 1u);
    EXPECT_NE(d.how.find("md3"), std::string::npos) << d.how;
    EXPECT_NE(d.how.find("m11"), std::string::npos) << d.how;

    // The script, played on a new game, leaves item 3 used up with the reveal it opens unset.
    auto data = scratchDir("explorer");
    explore::GameSetup setup = options.setup;
    setup.dataDir = data;
    {
        explore::Play play(setup);
        play.run(d.runs.front());
        const LevelStateView* level = levelState(play.game().game.shell().builtLevel(1));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->takenFlags().at(3), 1);
        EXPECT_EQ(std::count(level->heldItems().begin(), level->heldItems().end(), 3), 0);
        EXPECT_EQ(level->progressFlags().at(3), 0);
        EXPECT_EQ(level->progressFlags().at(15), 1);
        EXPECT_EQ(explore::Play::hash(play.fingerprint()), d.state) << d.how;
    }
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace lh::test

namespace lh::test {
namespace {

// A kill (or home, yes) in the 140 ms between the solving tap and the flag it buys: the
// explorer tries interruptions while a step waits on a timer alone, and finds the state.
TEST(Explorer, FindsTheDeadEndInsideAStepThatOnlyWaitsOnATimer) {
    std::ostringstream log;
    auto options = optionsFor(flagSetAfterItsItemIsUsedUp, 14);
    auto r = explore::explore(options, log);
    expectWholeSearch(r, log);
    ASSERT_FALSE(r.deadEnds.empty());
    const auto& d = r.deadEnds.front();
    EXPECT_NE(d.how.find("m5_1/c2 | at frame 0: "), std::string::npos) << d.how;

    // Its script, played on a new game (each run on the same saved games, as after a kill),
    // leaves a save with item 2 used up and flag 4 unset, which the next run sets aside.
    auto data = scratchDir("explorer-timer");
    explore::GameSetup setup = options.setup;
    setup.dataDir = data;
    {
        explore::Play play(setup);
        for (size_t i = 0; i < d.runs.size(); ++i) {
            if (i > 0) play.restart();
            play.run(d.runs[i]);
        }
        play.settle();
        EXPECT_TRUE(play.ownSaveSetAside());
        EXPECT_FALSE(play.holds(2));
    }
    std::filesystem::path kept;
    for (const auto& e : std::filesystem::directory_iterator(data))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) kept = e.path();
    ASSERT_FALSE(kept.empty()) << "no save was set aside in " << data;
    std::ifstream in(kept);
    const auto saved = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(saved.is_object()) << kept;
    EXPECT_EQ(saved["OBJECTTAKE_ARR"][2][1], 1);
    EXPECT_EQ(std::count(saved["GME_ARRAY"].begin(), saved["GME_ARRAY"].end(), 2), 0);
    EXPECT_EQ(saved["HIT_ID_ARR"][3], 1);
    EXPECT_EQ(saved["HIT_ID_ARR"][4], 0);
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace lh::test

namespace lh::test {
namespace {

// A killed search leaves its work folder; the next search clears those of searches that are
// gone and leaves a running one's and anything else there alone.
TEST(Explorer, ClearsTheWorkFoldersOfKilledSearches) {
    auto base = scratchDir("explorer-leftovers");
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string prefix = "lanternhall-explore-";
    for (std::string name : {prefix + std::to_string(gone), prefix + std::to_string(::getpid()), prefix + "12ab",
                             std::string("other-") + std::to_string(gone)}) {
        std::filesystem::create_directories(base / name / "seen");
        std::ofstream(base / name / "seen" / "record") << "N 1 2 3\n";
    }
    explore::removeLeftoverWork(base);
    EXPECT_FALSE(std::filesystem::exists(base / (prefix + std::to_string(gone))));
    EXPECT_TRUE(std::filesystem::exists(base / (prefix + std::to_string(::getpid())) / "seen" / "record"));
    EXPECT_TRUE(std::filesystem::exists(base / (prefix + "12ab")));
    EXPECT_TRUE(std::filesystem::exists(base / ("other-" + std::to_string(gone))));
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace lh::test

namespace lh::test {
namespace {

// LH_JOBS unset (or set) for the life of one object, as it was before afterwards.
class JobsSetting {
public:
    explicit JobsSetting(const char* value) {
        if (const char* was = std::getenv("LH_JOBS")) was_ = was;
        value ? ::setenv("LH_JOBS", value, 1) : ::unsetenv("LH_JOBS");
    }
    ~JobsSetting() { was_ ? ::setenv("LH_JOBS", was_->c_str(), 1) : ::unsetenv("LH_JOBS"); }

private:
    std::optional<std::string> was_;
};

// Pinned to one core (as `taskset -c 0` does), the search counts one core to use and never
// has two processes computing at once, however many cores the machine has.
TEST(Explorer, OnOneCoreRunsOneProcessAtATime) {
    cpu_set_t was;
    ASSERT_EQ(::sched_getaffinity(0, sizeof was, &was), 0);
    int first = 0;
    while (!CPU_ISSET(first, &was)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    {
        JobsSetting unset(nullptr);
        EXPECT_EQ(usableCores(), 1);
        Options o = optionsFor(oneChain);
        EXPECT_EQ(o.jobs, 1);
        o.depth = 6;  // a few hundred actions are enough to show it
        std::ostringstream log;
        auto r = explore::explore(o, log);
        EXPECT_GT(r.actions, 20);
        EXPECT_EQ(r.mostAtOnce, 1);
        std::ostringstream summary;
        explore::printSummary(o, r, summary);
        EXPECT_NE(summary.str().find(", 1 worker (at most 1 at once)"), std::string::npos) << summary.str();
    }
    ASSERT_EQ(::sched_setaffinity(0, sizeof was, &was), 0);
    EXPECT_EQ(usableCores(), CPU_COUNT(&was));
}

TEST(Explorer, TakesItsWorkerCountFromLhJobsWhenSetAndSaysWhatIsWrongWithABadOne) {
    {
        JobsSetting three("3");
        EXPECT_EQ(workerCount().count, 3);
        EXPECT_EQ(workerCount().error, "");
    }
    for (const char* bad : {"0", "-2", "two", "3x", "100000"}) {
        JobsSetting setting(bad);
        EXPECT_NE(workerCount().error.find(std::string("LH_JOBS='") + bad + "'"), std::string::npos) << bad;
        EXPECT_EQ(workerCount().count, usableCores()) << bad;
    }
    {
        JobsSetting empty("");
        EXPECT_EQ(workerCount().error, "");
        EXPECT_EQ(workerCount().count, usableCores());
    }
    EXPECT_EQ(parseJobs("12"), 12);
    EXPECT_EQ(parseJobs("0"), std::nullopt);
    EXPECT_EQ(parseJobs("1025"), std::nullopt);
}

}  // namespace
}  // namespace lh::test
