// The hint on each level's real tables and walkthrough page (docs/walkthroughs/levelN): at
// every prefix of the page's walkthrough the hint opens the page at the walkthrough's next
// step; and from states reached by other paths (a stretch of the walkthrough, then random
// play: taps, drags, close-ups and puzzles solved, in any order), a player who follows only
// the hinted steps, each played as the page's runner lines for it, reaches the complete page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/explorer/actions.h"
#include "app/explorer/play.h"
#include "app/headless_game.h"
#include "app/monkey/walkthrough_starts.h"
#include "app/runner/runner.h"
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
        const std::string page = std::string(kTestOwnPages) + "walkthroughs/level" + std::to_string(n) + "/index.html";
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
    std::string follow(const std::set<std::string>& known, std::vector<std::string>& passed, long& stepsPlayed) {
        int last = 0, again = 0;
        for (std::size_t guard = 0; guard < 3 * walk_.steps.size(); ++guard) {
            if (play_.complete()) return "";
            const std::string key = play_.fingerprint();
            if (known.count(key)) return "";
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

// Runs `work` in a child process (a fork of this one, so the game stands exactly where it
// stands here) and gives back the lines it wrote; the game here is left as it was.
template <class Work>
std::vector<std::string> inChild(Work&& work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {"no pipe for the child"};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return {"no child process"};
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::vector<std::string> lines;
        try {
            lines = work();
        } catch (const std::exception& e) {
            lines = {std::string("stopped: ") + e.what()};
        }
        std::string out;
        for (std::string& line : lines) {
            for (char& c : line)
                if (c == '\n') c = ' ';
            out += line + "\n";
        }
        for (std::size_t at = 0; at < out.size();) {
            const ssize_t wrote = ::write(pipeEnds[1], out.data() + at, out.size() - at);
            if (wrote <= 0) break;
            at += static_cast<std::size_t>(wrote);
        }
        ::_exit(0);  // nothing of this copy of the test runs on
    }
    ::close(pipeEnds[1]);
    std::string in;
    char buffer[65536];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) in.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {"the child process ended badly"};
    std::vector<std::string> lines;
    std::istringstream text(in);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

// What a stretch of random play found, handed back from its process: a problem ("" when
// none) and its script, each state it met (once for each time), and those it saw followed to
// the end.
struct Roamed {
    std::string problem;
    long steps = 0;
    std::vector<std::string> checked, followed, script;

    std::vector<std::string> lines() const {
        std::vector<std::string> out = {problem, std::to_string(steps), std::to_string(checked.size()),
                                        std::to_string(followed.size())};
        out.insert(out.end(), checked.begin(), checked.end());
        out.insert(out.end(), followed.begin(), followed.end());
        out.insert(out.end(), script.begin(), script.end());
        return out;
    }
    static Roamed from(const std::vector<std::string>& in) {
        Roamed r;
        if (in.size() < 4) {
            r.problem = in.empty() ? "no answer from the child process" : in[0];
            return r;
        }
        r.problem = in[0];
        r.steps = std::stol(in[1]);
        const std::size_t checked = std::stoul(in[2]), followed = std::stoul(in[3]);
        r.checked.assign(in.begin() + 4, in.begin() + 4 + static_cast<long>(checked));
        r.followed.assign(in.begin() + 4 + static_cast<long>(checked), in.begin() + 4 + static_cast<long>(checked + followed));
        r.script.assign(in.begin() + 4 + static_cast<long>(checked + followed), in.end());
        return r;
    }
};

// Random play from where the game stands; from each state it meets, the hints are followed
// (in a process of their own, so the play goes on from the state), unless they were followed
// to the end from that state already.
Roamed roam(explore::Play& play, const PageWalk& walk, const explore::Answers& answers, int n, std::uint64_t seed,
            std::size_t moves, std::set<std::string> known) {
    std::mt19937_64 random(seed);
    Roamed r;
    for (std::size_t m = 0; m < moves && !play.complete(); ++m) {
        std::vector<explore::Action> actions = explore::actionsNow(play, answers);
        if (actions.empty()) break;
        const explore::Action& a = actions[random() % actions.size()];
        r.script.insert(r.script.end(), a.lines.begin(), a.lines.end());
        try {
            play.run(a.lines);
        } catch (const runner::ScriptError& e) {
            // An answer that does not fit the puzzle as it stands: the play stops where it got to.
            r.script.push_back(std::string("# (stopped: ") + e.what() + ")");
            break;
        }
        for (const auto& line : play.settle()) r.script.push_back(line);
        if (play.complete()) break;
        const std::string state = play.fingerprint();
        r.checked.push_back(state);
        if (known.count(state)) continue;
        const auto followed = inChild([&] {
            Follower follower(play, walk, n);
            std::vector<std::string> passed;
            long steps = 0;
            std::string problem = follower.follow(known, passed, steps);
            std::vector<std::string> out = {problem, std::to_string(steps), std::to_string(passed.size())};
            out.insert(out.end(), passed.begin(), passed.end());
            out.insert(out.end(), follower.script.begin(), follower.script.end());
            return out;
        });
        if (followed.size() < 3) {
            r.problem = followed.empty() ? "no answer from the follower" : followed[0];
            return r;
        }
        r.steps += std::stol(followed[1]);
        const std::size_t passed = std::stoul(followed[2]);
        if (!followed[0].empty()) {
            r.problem = followed[0];
            r.script.push_back("# ---- following the hints from here");
            r.script.insert(r.script.end(), followed.begin() + 3 + static_cast<long>(passed), followed.end());
            return r;
        }
        for (std::size_t i = 0; i < passed; ++i) {
            known.insert(followed[3 + i]);
            r.followed.push_back(followed[3 + i]);
        }
    }
    return r;
}

// The page's walkthrough is played once; at the start of play and after each of its steps,
// stretches of random play start from where it stands (each in a process of its own), until
// each stretch of the walkthrough has its share of the states met.
TEST_P(LevelHints, FollowingOnlyTheHintsFromStatesOfOtherPathsReachesTheCompletePage) {
    const int n = GetParam();
    const PageWalk& walk = pageWalk(n);
    const explore::Answers answers =
        explore::answersFrom(std::filesystem::path(LH_WALKTHROUGH_DIR) / ("level" + std::to_string(n) + ".txt"));
    std::set<std::string> known;   // states from which the hints were followed to the complete page
    std::set<std::string> states;  // the different states met
    long met = 0, roams = 0, stepsPlayed = 0;
    const auto data = test::scratchDir("hint-follow");
    std::string problem;
    std::vector<std::string> script;
    {
        explore::GameSetup setup{.level = n, .dataDir = data, .art = gameArt()};
        explore::Play play(setup);
        std::size_t line = 0;
        for (std::size_t step = 0; step < walk.steps.size() && problem.empty(); ++step) {
            const std::size_t upTo = step == 0 ? walk.playStarts : walk.steps[step - 1].through + 1;
            for (; line < upTo; ++line) {
                script.push_back(walk.path.lines[line].command.text);
                play.run({script.back()});
            }
            for (const auto& l : play.settle()) script.push_back(l);
            // Roams from here until this stretch's share of the states is met
            // (the way out, the last step, ends the level at once: nothing is left to roam there).
            const long stretches = static_cast<long>(walk.steps.size()) - 1;
            const long share = kStates * std::min(static_cast<long>(step) + 1, stretches) / stretches;
            for (int tries = 0; tries < 100 && met < share && problem.empty(); ++tries) {
                Roamed r = Roamed::from(inChild([&] {
                    return roam(play, walk, answers, n, static_cast<std::uint64_t>(n * 1000003 + roams), 30, known).lines();
                }));
                met += static_cast<long>(r.checked.size());
                ++roams;
                stepsPlayed += r.steps;
                states.insert(r.checked.begin(), r.checked.end());
                known.insert(r.followed.begin(), r.followed.end());
                if (!r.problem.empty()) {
                    problem = r.problem;
                    script.insert(script.end(), r.script.begin(), r.script.end());
                }
            }
        }
    }
    std::filesystem::remove_all(data);
    if (!problem.empty()) {
        std::string lines;
        for (const auto& l : script) lines += l + "\n";
        FAIL() << "level " << n << ", state " << met << ": " << problem << "\nthe script that got there:\n" << lines;
    }
    EXPECT_GE(met, kStates);
    std::cout << "level " << n << ": from " << met << " states met in " << roams << " stretches of random play (" << states.size()
              << " different) the hints led to the complete page; " << stepsPlayed << " hinted steps played\n";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelHints, testing::ValuesIn(test::levelNumbers()),
                         [](const testing::TestParamInfo<int>& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace lh
