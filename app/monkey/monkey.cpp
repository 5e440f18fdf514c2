#include "monkey.h"

#include <map>
#include <random>
#include <sstream>
#include <unistd.h>

#include "app/runner/runner.h"
#include "app/runner/script.h"
#include "invariants.h"
#include "targets.h"
#include "walkthrough_starts.h"

namespace lh::monkey {

namespace {

using Lines = std::vector<std::string>;

std::string at(double x, double y) {
    auto clamp = [](double v, double hi) { return std::max(0.0, std::min(hi, v)); };
    return std::to_string(static_cast<int>(clamp(x, 799))) + " " + std::to_string(static_cast<int>(clamp(y, 479)));
}

class Player {
public:
    Player(std::uint64_t seed) : rng_(seed) {}

    Lines next(HeadlessGame& g) {
        Stage& stage = g.game.stage();
        if (adShowing(g) && chance(0.3)) return {"ads dismiss", waitLine(100, 600)};
        if (!online_ && chance(0.2)) return setNetwork(true);
        const int r = uniform(0, 999);
        if (r < 560) return tapSomething(stage);
        if (r < 720) return dragSomething(stage);
        if (r < 800) return {"tap " + at(uniform(0, 799), uniform(0, 479)), waitLine(50, 500)};
        if (r < 815) {
            static const char* keys[] = {"back", "menu", "search"};
            return {std::string("key ") + keys[uniform(0, 2)], waitLine(100, 800)};
        }
        if (r < 840) return {"deactivate", waitLine(100, 3000), "activate", waitLine(100, 800)};
        if (r < 860) return setNetwork(!online_);
        if (r < 880) {
            static const char* loads[] = {"ok", "fail", "pending"};
            return {std::string("ads loads ") + loads[uniform(0, 2)]};
        }
        if (r < 895) return {"ads complete", waitLine(50, 300)};
        if (r < 960) return {waitLine(2000, 15000)};
        return {waitLine(30, 200)};
    }

    // Mostly taps and drags on what is on screen, as a player working through a level.
    Lines nextPlay(HeadlessGame& g) {
        Stage& stage = g.game.stage();
        if (adShowing(g) && chance(0.5)) return {"ads dismiss", waitLine(100, 600)};
        if (!online_) return setNetwork(true);
        const int r = uniform(0, 999);
        if (r < 620) return tapSomething(stage);
        if (r < 920) return dragSomething(stage);
        if (r < 950) return {waitLine(1000, 6000)};
        if (r < 970) return {"deactivate", waitLine(100, 2000), "activate", waitLine(100, 800)};
        if (r < 980) return {"key back", waitLine(100, 800)};
        return {"ads complete", waitLine(50, 300)};
    }

    // A tap, then 0 to 120 ms later something from outside: a key, the background, the
    // network, an advert.
    Lines nextTransition(HeadlessGame& g) {
        Lines lines = chance(0.8) ? tapSomething(g.game.stage()) : dragSomething(g.game.stage());
        lines.back() = waitLine(0, 120);
        const int r = uniform(0, 99);
        if (r < 20) {
            // The back key closes the game; it comes a sixth of the time.
            static const char* keys[] = {"back", "menu", "search", "menu", "search", "menu"};
            lines.push_back(std::string("key ") + keys[uniform(0, 5)]);
        } else if (r < 45) {
            lines.insert(lines.end(), {"deactivate", waitLine(0, 1500), "activate"});
        } else if (r < 65) {
            Lines net = setNetwork(!online_);
            lines.push_back(net.front());
        } else if (r < 80) {
            static const char* loads[] = {"ok", "fail", "pending"};
            lines.push_back(std::string("ads loads ") + loads[uniform(0, 2)]);
        } else if (r < 90) {
            lines.push_back("ads complete");
        } else {
            lines.push_back("ads dismiss");
        }
        lines.push_back(waitLine(0, 800));
        return lines;
    }

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    void online(bool on) { online_ = on; }

private:
    static bool adShowing(HeadlessGame& g) {
        return g.device.ads.interstitialState() == "shown" || g.device.ads.rewardedState() == "shown";
    }
    std::string waitLine(int lo, int hi) { return "wait " + std::to_string(uniform(lo, hi)); }

    Lines setNetwork(bool on) {
        online_ = on;
        return {std::string("network ") + (on ? "on" : "off"), waitLine(100, 1500)};
    }

    Lines tapSomething(Stage& stage) {
        const std::vector<ClipPtr> targets = reachable(stage, PointerEvent::Tap);
        if (targets.empty()) return {"tap " + at(uniform(0, 799), uniform(0, 479)), waitLine(50, 500)};
        Point p = centre(*targets[uniform(0, static_cast<int>(targets.size()) - 1)]);
        return {"tap " + at(p.x, p.y), waitLine(50, 700)};
    }

    // From an inventory icon (or anywhere) to a drop area (or anywhere), as a finger would.
    Lines dragSomething(Stage& stage) {
        const std::vector<ClipPtr> icons = reachable(stage, PointerEvent::Press);
        const std::vector<ClipPtr> areas = reachable(stage, PointerEvent::Tap, "hitMc");
        Point from = icons.empty() ? Point{double(uniform(0, 799)), double(uniform(0, 479))}
                                   : centre(*icons[uniform(0, static_cast<int>(icons.size()) - 1)]);
        Point to = areas.empty() || chance(0.2) ? Point{double(uniform(-40, 840)), double(uniform(-40, 520))}
                                                : centre(*areas[uniform(0, static_cast<int>(areas.size()) - 1)]);
        Lines lines = {"press " + at(from.x, from.y)};
        for (int i = 1; i <= 10; ++i) {
            double t = i / 10.0;
            // Past the edge of the screen the pointer stays at the edge's far side.
            double x = from.x + (to.x - from.x) * t, y = from.y + (to.y - from.y) * t;
            lines.push_back("move " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
            lines.push_back("wait 34");
        }
        lines.push_back("release " + std::to_string(static_cast<int>(to.x)) + " " + std::to_string(static_cast<int>(to.y)));
        lines.push_back(waitLine(100, 700));
        return lines;
    }

    std::mt19937_64 rng_;
    bool online_ = true;
};

std::filesystem::path scratch(std::uint64_t seed) {
    auto dir = std::filesystem::temp_directory_path() /
               ("lanternhall-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    std::filesystem::remove_all(dir);
    return dir;
}

// 64-bit FNV-1a over text, carried on from `hash`.
std::uint64_t fnv(std::uint64_t hash, const std::string& text) {
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// One run of the monkey: the game as it stands, the input it gets, and what is checked.
class Session {
public:
    Session(const Options& o, std::filesystem::path dataDir, std::ostream& log)
        : options_(o), dataDir_(std::move(dataDir)), log_(log), monkey_(o.seed), art_(loadArt(defaultAssetDir())) {
        game_ = std::make_unique<HeadlessGame>(dataDir_, art_);
        player_ = std::make_unique<runner::Runner>(*game_, sink_);
        if (o.mix != Mix::Roam) {
            const auto dir = o.walkthroughDir.empty() ? defaultWalkthroughDir() : o.walkthroughDir;
            for (const LevelEntry& level : game_->game.shell().levels()) walks_.push_back(readWalkthrough(dir, level.number));
        }
    }

    Result play() {
        if (options_.mix != Mix::Roam) fail(beginFromWalkthrough());
        for (long e = 1; e <= options_.events && result_.ok; ++e) {
            if (game_->device.app.ended()) {
                // The player starts the game again; the saved games stay.
                ++result_.restarts;
                fail(options_.mix == Mix::Roam ? restart() : beginFromWalkthrough());
            } else if (options_.mix != Mix::Roam && --untilQuit_ <= 0) {
                // Closed in the background, as a phone does, and started again.
                fail(runLines({"deactivate", "wait 300"}));
                ++result_.restarts;
                if (result_.ok) fail(beginFromWalkthrough(false));
            }
            if (!result_.ok) break;
            const Lines lines = options_.mix == Mix::Play          ? monkey_.nextPlay(*game_)
                                : options_.mix == Mix::Transitions ? monkey_.nextTransition(*game_)
                                                                   : monkey_.next(*game_);
            fail(runLines(lines));
            result_.events = e;
            if (result_.ok) fail(rules_.check(*game_));
            if (result_.ok) result_.stateHash = fnv(result_.stateHash, runner::dumpState(*game_).dump());
        }
        if (!result_.ok)
            log_ << "monkey seed " << options_.seed << " (" << mixName(options_.mix) << "), event " << result_.events
                 << ": " << result_.problem << "\n"
                 << "replay (from the last start of the game):\n" << script_;
        result_.replay = script_;
        result_.levelsCompleted += rules_.levelsCompleted();
        return result_;
    }

    ~Session() {
        player_.reset();
        game_.reset();
    }

private:
    void fail(const std::string& problem) {
        if (problem.empty() || !result_.ok) return;
        result_.ok = false;
        result_.problem = problem;
    }

    std::string runLines(const Lines& lines) {
        for (const auto& line : lines) {
            script_ += line + "\n";
            try {
                player_->run(runner::parseScript(line));
            } catch (const runner::ScriptError& err) {
                return std::string("the runner refused a line: ") + err.what();
            }
        }
        return {};
    }

    // A new run of the game on the same folder. The stores it reads must be the ones the
    // last run left, which saved each change it made to them.
    // With `wipe`, the folder is emptied first and there is nothing to compare.
    std::string restart(bool wipe = false) {
        const nlohmann::json saved = wipe ? nlohmann::json() : runner::dumpState(*game_)["stores"];
        result_.levelsCompleted += rules_.levelsCompleted();
        rules_.restarted();
        player_.reset();
        game_.reset();
        if (wipe) std::filesystem::remove_all(dataDir_);
        startGame();
        if (wipe) return {};
        return readAsSaved(saved);
    }

    void startGame() {
        game_ = std::make_unique<HeadlessGame>(dataDir_, art_);
        player_ = std::make_unique<runner::Runner>(*game_, sink_);
        script_.clear();
        monkey_.online(true);
    }

    std::string readAsSaved(const nlohmann::json& saved) {
        const nlohmann::json read = runner::dumpState(*game_)["stores"];
        if (read != saved) return "after a restart the stores differ from what the last run saved:\n  saved " + saved.dump() +
                                  "\n  read  " + read.dump();
        return {};
    }

    // Plays `walk` from a clean folder up to a step, then to the background (which saves),
    // and keeps the folder it leaves. The rules are checked after each step, as after the
    // monkey's own events.
    std::string takeStart(const Walkthrough& walk, int steps, KeptStart& kept) {
        restart(true);
        Lines lines = walk.entry;
        lines.push_back(walk.newGame);
        for (int i = 0; i <= steps; ++i) {
            if (i > 0) lines = walk.steps[static_cast<size_t>(i - 1)];
            if (i == steps) lines.insert(lines.end(), {"deactivate", "wait 300", "activate"});
            if (auto p = runLines(lines); !p.empty())
                return "level " + std::to_string(walk.level) + "'s walkthrough up to step " + std::to_string(steps) +
                       " did not play: " + p;
            if (auto p = rules_.check(*game_); !p.empty()) return p;
        }
        kept.stores = runner::dumpState(*game_)["stores"];
        kept.levelsCompleted = rules_.levelsCompleted();
        rules_.restarted();
        player_.reset();
        game_.reset();
        kept.folder = copyFolder(dataDir_);
        return {};
    }

    // The game started again on the folder a walkthrough left, as if it had just been played.
    std::string startFrom(const KeptStart& kept) {
        result_.levelsCompleted += rules_.levelsCompleted() + kept.levelsCompleted;
        rules_.restarted();
        player_.reset();
        game_.reset();
        std::filesystem::remove_all(dataDir_);
        writeFolder(dataDir_, kept.folder);
        startGame();
        return readAsSaved(kept.stores);
    }

    // Starts a level from a saved game: a new one taken at a step of its walkthrough, or
    // (when `fresh` is false, half the time) the one the monkey's own play left. The game
    // is started again and the saved game continued, which must bring back what was saved.
    std::string beginFromWalkthrough(bool fresh = true) {
        const Walkthrough& walk = walks_[static_cast<size_t>(monkey_.uniform(0, static_cast<int>(walks_.size()) - 1))];
        untilQuit_ = monkey_.uniform(100, 500);
        if (fresh || monkey_.chance(0.5)) {
            if (auto p = restart(); !p.empty()) return p;
            const int steps = monkey_.uniform(0, static_cast<int>(walk.steps.size()));
            // A walkthrough always plays the same way: each start is played once and its
            // folder kept for the next time it is drawn.
            auto kept = kept_.find({walk.level, steps});
            if (kept == kept_.end() || options_.replayEveryStart) {
                KeptStart start;
                if (auto p = takeStart(walk, steps, start); !p.empty()) return p;
                kept = kept_.insert_or_assign({walk.level, steps}, std::move(start)).first;
            } else {
                ++result_.keptStarts;
            }
            if (auto p = startFrom(kept->second); !p.empty()) return p;
        } else if (auto p = restart(); !p.empty()) {
            return p;
        }
        if (auto p = runLines(walk.entry); !p.empty()) return "the way to level " + std::to_string(walk.level) + " failed: " + p;
        const std::string store = findLevel(game_->game.shell().levels(), walk.level)->storeName;
        const nlohmann::json saved = runner::dumpState(*game_)["stores"][store];
        const std::string loadButton = "StartGameMc/MainGameMc" + std::to_string(walk.level) + "/LOADBTN";
        ClipPtr load = game_->game.shell().rootClip() ? game_->game.shell().rootClip()->find(loadButton) : nullptr;
        if (!load || load->currentFrame() != 2) return runLines({walk.newGame});
        if (auto p = runLines({walk.continueGame}); !p.empty()) return p;
        return continuedAsSaved(*game_, walk.level, saved);
    }

    const Options& options_;
    std::filesystem::path dataDir_;
    std::ostream& log_;
    std::ostringstream sink_;  // dump lines are not wanted
    Player monkey_;
    Library art_;  // read once: every start of the game gets a copy
    std::vector<Walkthrough> walks_;
    std::map<std::pair<int, int>, KeptStart> kept_;  // by level and step
    std::unique_ptr<HeadlessGame> game_;
    std::unique_ptr<runner::Runner> player_;
    Invariants rules_;
    std::string script_;
    long untilQuit_ = 0;
    Result result_;
};

}  // namespace

const char* mixName(Mix mix) {
    switch (mix) {
    case Mix::Roam: return "roam";
    case Mix::Play: return "play";
    case Mix::Transitions: return "transitions";
    }
    return "?";
}

bool parseMix(const std::string& name, Mix& mix) {
    for (Mix m : {Mix::Roam, Mix::Play, Mix::Transitions})
        if (name == mixName(m)) {
            mix = m;
            return true;
        }
    return false;
}

Result run(const Options& options, std::ostream& log) {
    const bool own = options.dataDir.empty();
    const auto dataDir = own ? scratch(options.seed) : options.dataDir;
    Result result;
    try {
        result = Session(options, dataDir, log).play();
    } catch (const std::exception& e) {
        result.ok = false;
        result.problem = e.what();
        log << "monkey seed " << options.seed << ": " << e.what() << "\n";
    }
    if (own) std::filesystem::remove_all(dataDir);
    return result;
}

}  // namespace lh::monkey
