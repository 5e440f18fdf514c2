// The hint on each level's real tables and walkthrough page (docs/walkthroughs/levelN): at
// every prefix of the page's walkthrough the hint opens the page at the walkthrough's next
// step; and from states reached by other paths (the explorer's states: every order of taps,
// drags, close-ups and puzzles solved, from a new game and from points along the
// walkthrough), a player who follows only the hinted steps, each played as the page's runner
// lines for it, reaches the complete page.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "app/explorer/explorer.h"
#include "app/explorer/play.h"
#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "app/worker_count.h"
#include "engine/level_state_view.h"
#include "tests/support/play_fixture.h"
#include "tests/support/registered_levels.h"
#include "tools/walkthroughs/level_names.h"
#include "tools/walkthroughs/played_path.h"
#include "tools/walkthroughs/walkthrough_steps.h"
#include "zoomshots/puzzles.h"

#if defined(__SANITIZE_ADDRESS__)
#define LH_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LH_SANITIZED 1
#endif
#endif

namespace lh {
namespace {

#if LH_SANITIZED
// The sanitizers make every frame many times slower: a lighter run of the same check.
constexpr long kStates = 100;
#else
constexpr long kStates = 1000;
#endif

std::shared_ptr<const Library> gameArt() {
    static const auto art = std::make_shared<const Library>(loadArt(defaultAssetDir()));
    return art;
}

// The page's walkthrough: its play-through and the steps the page cuts it into.
struct PageWalk {
    docs::PlayedPath path;
    std::vector<docs::WalkStep> steps;
    std::size_t playStarts = 0;  // the first line after the new game reached the room view

    std::set<int> dialShots;     // zoom shots whose puzzle is dials (set to faces, not pressed in order)

    // What step k (from 0) does, as runner lines and dials to set, the moves to its room left
    // out: the follower turns there itself. A dial is set to the face the walkthrough left it
    // on, from wherever it stands (a player may have turned it before).
    struct Move {
        std::string line;
        int dialFace = 0;  // a dial: tap it until it shows this frame
    };
    std::vector<Move> stepMoves(std::size_t k) const {
        std::size_t from = k == 0 ? playStarts : steps[k - 1].through + 1;
        std::vector<Move> moves;
        bool acting = false;
        for (std::size_t i = from; i <= steps[k].through; ++i) {
            const runner::Command& c = path.lines[i].command;
            const std::string last = c.path.substr(c.path.rfind('/') + 1);
            const bool turning = last == "DownBtn" || last == "CloseBtn" || last == "RightBtn" || last == "LeftBtn";
            if (c.isInput() && !turning) acting = true;
            if (!acting) continue;
            if (isDial(c)) {
                auto same = std::find_if(moves.begin(), moves.end(), [&](const Move& m) { return m.line == c.text; });
                if (same != moves.end()) same->dialFace = path.lines[i].frameAfter;
                else moves.push_back({c.text, path.lines[i].frameAfter});
                continue;
            }
            moves.push_back({c.text, 0});
        }
        return moves;
    }

    // A tap on control c{i} of zoom shot n's puzzle, ".../m{n}/m{n}_1/c{i}", where it is dials.
    bool isDial(const runner::Command& c) const {
        if (c.op != runner::Op::TapClip) return false;
        std::smatch m;
        static const std::regex control(".*/m([0-9]+)/m[0-9]+_1/c[0-9]+");
        return std::regex_match(c.path, m, control) && dialShots.count(std::stoi(m[1]));
    }
};

const PageWalk& pageWalk(int n) {
    static std::map<int, PageWalk> walks;
    auto it = walks.find(n);
    if (it != walks.end()) return it->second;
    PageWalk w;
    w.path = docs::playScript(std::filesystem::path(LH_SOURCE_DIR) / "docs/walkthroughs" /
                              ("level" + std::to_string(n)) / "shortest.txt");
    const LevelData tables = docs::tablesOf(n);
    w.steps = docs::walkSteps(w.path, tables, docs::readNames(*gameArt(), tables), *gameArt());
    for (std::size_t z = 1; z < tables.zoomShots.size(); ++z)
        if (const auto& puzzle = tables.zoomShots[z].puzzle)
            if (puzzle->description().kind == zs::PuzzleKind::Dials) w.dialShots.insert(static_cast<int>(z));
    for (std::size_t i = 0; i < w.path.lines.size(); ++i)
        if (w.path.lines[i].command.text.find("/Play_level") != std::string::npos) w.playStarts = i + 1;
    while (w.playStarts < w.path.lines.size() && !w.path.lines[w.playStarts].command.isInput()) ++w.playStarts;
    return walks.emplace(n, std::move(w)).first->second;
}

const LevelStateView* engineOf(HeadlessGame& game, int n) {
    return levelState(game.game.shell().builtLevel(n));
}

std::string levelPath(int n) { return "StartGameMc/MainGameMc" + std::to_string(n); }

// Whether the clip at the path is there, shown and answers input, so a tap on it does something.
bool canTap(HeadlessGame& game, const std::string& path) {
    std::string why;
    ClipPtr clip = runner::findClip(game.game.shell(), path, why);
    return clip && runner::shownOnScreen(clip) && clip->inputEnabled();
}

class LevelHints : public testing::TestWithParam<int> {};

// At the start of play and after each step of the page's walkthrough but the way out (which
// ends on the complete page, where the level starts over), the hint opens the page at the
// next step.
TEST_P(LevelHints, AtEveryPrefixOfTheWalkthroughTheHintOpensItsNextStep) {
    const int n = GetParam();
    const PageWalk& walk = pageWalk(n);
    ASSERT_TRUE(walk.path.complete());
    ASSERT_EQ(levelTables(gameLevels()[n - 1]).hintSteps.size(), walk.steps.size())
        << "the step table built into the game is the page's";
    const auto data = test::scratchDir("hint-prefix");
    {
        HeadlessGame game(data, *gameArt(), withOwnPages());
        std::ostringstream out;
        runner::Runner run(game, out);
        const std::string page = testOwnPages() + "walkthroughs/level" + std::to_string(n) + "/index.html";
        std::size_t prefix = 0;  // steps done
        int pressed = 0;
        auto check = [&](const std::string& where) {
            const LevelStateView* level = engineOf(game, n);
            ASSERT_NE(level, nullptr) << where;
            const int expected = static_cast<int>(prefix) + 1;
            EXPECT_EQ(level->hintStep(), expected) << where;
            const std::string hint = levelPath(n) + "/HINT_BTN";
            if (!canTap(game, hint) || !game.game.shell().rootClip()->inputEnabled()) return;
            run.step(runner::parseScript("tap-clip " + hint).at(0));
            ++pressed;
            ASSERT_FALSE(game.device.browser.opened().empty()) << where;
            EXPECT_EQ(game.device.browser.opened().back().url, page + "#step-" + std::to_string(expected)) << where;
        };
        for (std::size_t i = 0; i < walk.path.lines.size(); ++i) {
            ASSERT_NO_THROW(run.step(walk.path.lines[i].command)) << walk.path.lines[i].command.text;
            if (i + 1 == walk.playStarts) check("at the start of play");
            while (prefix < walk.steps.size() && walk.steps[prefix].through == i) {
                ++prefix;
                // The way out ends on the complete page: checked once the level has got there.
                if (prefix < walk.steps.size()) check("after step " + std::to_string(prefix));
            }
        }
        EXPECT_EQ(walk.steps.size(), prefix);
        EXPECT_GE(pressed, static_cast<int>(walk.steps.size()) - 2) << "the hint button was there to press mid-level";
    }
    std::filesystem::remove_all(data);
}

// A player who follows only the hints: the hinted step's lines are played from its room view,
// each tap or drag whose clip is not there to take it (an item already taken, a puzzle already
// solved) left out, as a player skips what is done.
class Follower {
public:
    Follower(explore::Play& play, const PageWalk& walk, int n) : play_(play), walk_(walk), n_(n) {}

    // "" once the complete page is up, or a state already followed there is reached; else what went wrong.
    template <class Known>
    std::string follow(const Known& known, std::vector<std::string>& passed, long& stepsPlayed) {
        int last = 0, again = 0;
        for (std::size_t guard = 0; guard < 3 * walk_.steps.size(); ++guard) {
            if (play_.complete()) return "";
            const std::string key = play_.fingerprint();
            if (known(key)) return "";
            passed.push_back(key);
            const int k = engineOf(play_.game(), n_)->hintStep();
            if (k < 1) return "no hinted step, and the level is not complete";
            if (k == last && ++again > 1)
                return "step " + std::to_string(k) + " hinted again after it was played twice (" + undone() + ")";
            if (k != last) again = 0;
            last = k;
            toRoom(walk_.steps[static_cast<std::size_t>(k - 1)].room);
            for (const PageWalk::Move& move : walk_.stepMoves(static_cast<std::size_t>(k - 1))) {
                if (move.dialFace) setDial(move);
                else playIfItCan(move.line);
            }
            settle();
            ++stepsPlayed;
        }
        return "the complete page is not reached after " + std::to_string(3 * walk_.steps.size()) + " hinted steps";
    }

    std::vector<std::string> script;  // what was played, to replay a failure

private:
    void tap(const std::string& button) {
        run("tap-clip " + levelPath(n_) + "/" + button);
        settle();
    }
    void run(const std::string& line) {
        play_.run({line});
        script.push_back(line);
    }
    void settle() {
        for (const auto& line : play_.settle()) script.push_back(line);
    }

    // The steps not done, and whether each could be done: for a failure's message.
    std::string undone() {
        const LevelStateView& level = *engineOf(play_.game(), n_);
        const HintProgress p{level.progressFlags(), level.takenFlags(), level.heldItems(), level.gameComplete()};
        std::string out = "steps not done:";
        for (std::size_t i = 0; i < level.tables().hintSteps.size(); ++i)
            if (!stepDone(level.tables().hintSteps[i], p))
                out += " " + std::to_string(i + 1) + (stepPossible(level.tables().hintSteps[i], p) ? "" : " (cannot)");
        out += "; holding";
        for (int k : level.heldItems()) out += " " + std::to_string(k);
        return out;
    }

    // Closes what is open and turns to the room view.
    void toRoom(int room) {
        for (int turns = 0; turns < 12; ++turns) {
            if (canTap(play_.game(), levelPath(n_) + "/CloseBtn")) {
                tap("CloseBtn");
                continue;
            }
            if (canTap(play_.game(), levelPath(n_) + "/DownBtn")) {
                tap("DownBtn");
                continue;
            }
            const int now = engineOf(play_.game(), n_)->roomFrame() - 1;
            if (now == room) return;
            const std::string turn = room > now ? "RightBtn" : "LeftBtn";
            if (!canTap(play_.game(), levelPath(n_) + "/" + turn)) return;
            tap(turn);
        }
    }

    // Pages the inventory until the icon stands in its window (below Up_Arr, above Down_Arr),
    // as a player scrolls to the item they want.
    void pageTo(const std::string& iconPath) {
        std::string why;
        for (int pages = 0; pages < 10; ++pages) {
            GameShell& shell = play_.game().game.shell();
            ClipPtr icon = runner::findClip(shell, iconPath, why);
            ClipPtr up = runner::findClip(shell, levelPath(n_) + "/PAN_MC/Up_Arr", why);
            ClipPtr down = runner::findClip(shell, levelPath(n_) + "/PAN_MC/Down_Arr", why);
            if (!icon || !up || !down || !runner::shownOnScreen(icon)) return;
            const double y = icon->stageBounds().centre().y;
            const Rect top = up->stageBounds(), bottom = down->stageBounds();
            if (y >= top.y + top.h && y <= bottom.y) return;
            const std::string arrow = y > bottom.y ? "PAN_MC/Up_Arr" : "PAN_MC/Down_Arr";
            if (!canTap(play_.game(), levelPath(n_) + "/" + arrow)) return;
            tap(arrow);
        }
    }

    void setDial(const PageWalk::Move& move) {
        const std::string path = move.line.substr(move.line.find(' ') + 1);
        std::string why;
        for (int taps = 0; taps < 16; ++taps) {
            ClipPtr dial = runner::findClip(play_.game().game.shell(), path, why);
            if (!dial || dial->currentFrame() == move.dialFace || !canTap(play_.game(), path)) return;
            playIfItCan(move.line);
            run("wait 350");
        }
    }

    void playIfItCan(const std::string& line) {
        const auto commands = runner::parseScript(line);
        if (commands.empty()) return;
        const runner::Command& c = commands.front();
        if (c.isInput()) {
            if (c.path.find("/PAN_MC/CONT_MC/md") != std::string::npos) pageTo(c.path);
            if (!canTap(play_.game(), c.path)) return;
            if (!c.path2.empty()) {
                std::string why;
                if (!runner::findClip(play_.game().game.shell(), c.path2, why)) return;
            }
        }
        try {
            run(line);
        } catch (const runner::ScriptError&) {
            script.push_back("# (not played: " + line + ")");
        }
    }

    explore::Play& play_;
    const PageWalk& walk_;
    int n_;
};

// Hashes of states, in memory shared by every process of a search (it outlives the forks
// that write to it): a state is added once, whichever process meets it first.
class SharedStates {
public:
    static constexpr std::size_t kSlots = std::size_t(1) << 18;

    // Gives false when the state was there already (or the table is full).
    bool add(std::uint64_t h) {
        h = h ? h : 1;  // 0 marks an empty slot
        for (std::size_t i = h % kSlots, probes = 0; probes < kSlots; i = (i + 1) % kSlots, ++probes) {
            std::uint64_t seen = slots_[i].load();
            if (seen == 0 && slots_[i].compare_exchange_strong(seen, h)) {
                ++count_;
                return true;
            }
            if (seen == h) return false;
        }
        return false;
    }
    bool has(std::uint64_t h) const {
        h = h ? h : 1;
        for (std::size_t i = h % kSlots, probes = 0; probes < kSlots; i = (i + 1) % kSlots, ++probes) {
            const std::uint64_t seen = slots_[i].load();
            if (seen == h) return true;
            if (seen == 0) return false;
        }
        return false;
    }
    long count() const { return count_.load(); }

private:
    std::atomic<std::uint64_t> slots_[kSlots] = {};
    std::atomic<long> count_{0};
};

// What the searches of one level share: the states checked, those from which the hints were
// followed to the complete page, and the hinted steps played.
struct FollowTables {
    SharedStates checked, followed;
    std::atomic<long> steps{0};
};

class SharedFollowTables {
public:
    SharedFollowTables() {
        void* mem = ::mmap(nullptr, sizeof(FollowTables), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (mem == MAP_FAILED) throw std::runtime_error("cannot map the tables of states checked");
        tables_ = new (mem) FollowTables;
    }
    ~SharedFollowTables() {
        tables_->~FollowTables();
        ::munmap(tables_, sizeof(FollowTables));
    }
    SharedFollowTables(const SharedFollowTables&) = delete;
    SharedFollowTables& operator=(const SharedFollowTables&) = delete;
    FollowTables* operator->() const { return tables_; }

private:
    FollowTables* tables_;
};

#if LH_SANITIZED
// The sanitizers make every frame many times slower: fewer searches, cut smaller.
constexpr int kDepthFromNewGame = 4, kDepthFromStep = 2;
constexpr std::size_t kStepsApart = 3;
#else
constexpr int kDepthFromNewGame = 6, kDepthFromStep = 4;
constexpr std::size_t kStepsApart = 1;
#endif
// The deepest the searches from the walkthrough's steps go, a level short of kStates states.
constexpr int kDeepestFromStep = kDepthFromStep + 3;

// The explorer searches the level from a new game, and from the walkthrough's state after
// each of its steps, each to a few actions deep: every order of the actions a player has
// (taps, drags, close-ups, room turns, puzzles solved), and the back key and the exit dialog.
// From every state at rest it reaches, a player follows only the hints (in a process of its
// own) until the complete page, or a state already followed there, is reached.
TEST_P(LevelHints, FollowingOnlyTheHintsFromStatesOfOtherPathsReachesTheCompletePage) {
    const int n = GetParam();
    const PageWalk& walk = pageWalk(n);
    const auto data = test::scratchDir("hint-follow");
    const std::filesystem::path problems = data / "problems.txt";
    SharedFollowTables tables;
    long searched = 0;
    int searches = 0;
    const auto started = std::chrono::steady_clock::now();
    std::string searchLog;

    explore::Options options;
    options.setup = explore::GameSetup{.level = n, .art = gameArt()};
    options.answers = std::filesystem::path(LH_WALKTHROUGH_DIR) / ("level" + std::to_string(n) + ".txt");
    const WorkerCount workers = workerCount();
    ASSERT_TRUE(workers.error.empty()) << workers.error;
    options.jobs = workers.count;
    options.atEachRestState = [&](explore::Play& play, const explore::Lines& path) {
        const std::string state = play.fingerprint();
        if (!tables->checked.add(explore::Play::hash(state))) return;  // another search's
        Follower follower(play, walk, n);
        std::vector<std::string> passed;
        long steps = 0;
        const std::string problem =
            follower.follow([&](const std::string& key) { return tables->followed.has(explore::Play::hash(key)); }, passed, steps);
        tables->steps += steps;
        if (problem.empty()) {
            for (const std::string& key : passed) tables->followed.add(explore::Play::hash(key));
            return;
        }
        std::string report = problem + "\nthe script that got there:\n";
        for (const auto& line : path) report += line + "\n";
        report += "# ---- following the hints from here\n";
        for (const auto& line : follower.script) report += line + "\n";
        const int fd = ::open(problems.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd >= 0) {
            (void)!::write(fd, report.data(), report.size());
            ::close(fd);
        }
    };
    auto search = [&](const explore::Lines& start, int depth) {
        options.startLines = start;
        options.depth = depth;
        std::ostringstream log;
        searched += explore::explore(options, log).states;
        ++searches;
        searchLog += log.str();
    };
    search({}, kDepthFromNewGame);
    // From the state after each step of the walkthrough but the way out (every kStepsApart-th),
    // a level deeper each round until enough states are met.
    for (int depth = kDepthFromStep; depth <= kDeepestFromStep && tables->checked.count() < kStates; ++depth)
        for (std::size_t step = 1; step < walk.steps.size(); step += kStepsApart) {
            explore::Lines start;
            for (std::size_t i = 0; i <= walk.steps[step - 1].through; ++i) start.push_back(walk.path.lines[i].command.text);
            search(start, depth);
        }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::string failure;
    if (std::ifstream in(problems); in) failure.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove_all(data);
    EXPECT_EQ(searchLog.find("died"), std::string::npos) << searchLog;
    // The first report is enough to replay; the rest are often the same fault met again.
    if (!failure.empty()) FAIL() << "level " << n << ": " << failure.substr(0, 20000);
    const long checked = tables->checked.count();
    EXPECT_GE(checked, kStates) << "different states at rest checked";
    std::cout << "level " << n << ": from " << checked << " different states at rest, met by " << searches
              << " searches (" << searched << " states in all, " << walk.steps.size() << " steps on the page), the hints led to the complete page; "
              << tables->steps.load() << " hinted steps played, " << static_cast<long>(seconds * 10 + 0.5) / 10.0 << " s, "
              << options.jobs << " workers\n";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelHints, testing::ValuesIn(test::levelNumbers()),
                         [](const testing::TestParamInfo<int>& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace lh
