#include "monkey.h"

#include <random>
#include <sstream>
#include <unistd.h>

#include "app/runner/runner.h"
#include "app/runner/script.h"
#include "invariants.h"

namespace lh::monkey {

namespace {

using Lines = std::vector<std::string>;

std::string at(double x, double y) {
    auto clamp = [](double v, double hi) { return std::max(0.0, std::min(hi, v)); };
    return std::to_string(static_cast<int>(clamp(x, 799))) + " " + std::to_string(static_cast<int>(clamp(y, 479)));
}

Point centre(const Clip& c) {
    Rect r = c.stageBounds();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// Visible clips that would take the event at their centre (nothing else lies on top).
void collect(const Stage& stage, const ClipPtr& clip, PointerEvent e, std::vector<ClipPtr>& out, const char* name = nullptr) {
    if (!clip || !clip->visible()) return;
    if ((name ? clip->name() == name : clip->answers(e)) && clip->inputReachable()) {
        Point p = centre(*clip);
        if (p.x >= 0 && p.x < 800 && p.y >= 0 && p.y < 480 && (name || stage.targetAt(p, e) == clip)) out.push_back(clip);
    }
    for (const auto& child : clip->children()) collect(stage, child, e, out, name);
}

class Player {
public:
    Player(std::uint64_t seed) : rng_(seed) {}

    Lines next(HeadlessGame& g) {
        Stage& stage = g.game.stage();
        const bool adUp = g.device.ads.interstitialState() == "shown" || g.device.ads.rewardedState() == "shown";
        if (adUp && chance(0.3)) return {"ads dismiss", waitLine(100, 600)};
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

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    std::string waitLine(int lo, int hi) { return "wait " + std::to_string(uniform(lo, hi)); }

    Lines setNetwork(bool on) {
        online_ = on;
        return {std::string("network ") + (on ? "on" : "off"), waitLine(100, 1500)};
    }

    Lines tapSomething(Stage& stage) {
        std::vector<ClipPtr> targets;
        collect(stage, stage.root(), PointerEvent::Tap, targets);
        if (targets.empty()) return {"tap " + at(uniform(0, 799), uniform(0, 479)), waitLine(50, 500)};
        Point p = centre(*targets[uniform(0, static_cast<int>(targets.size()) - 1)]);
        return {"tap " + at(p.x, p.y), waitLine(50, 700)};
    }

    // From an inventory icon (or anywhere) to a drop area (or anywhere), as a finger would.
    Lines dragSomething(Stage& stage) {
        std::vector<ClipPtr> icons, areas;
        collect(stage, stage.root(), PointerEvent::Press, icons);
        collect(stage, stage.root(), PointerEvent::Tap, areas, "hitMc");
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

}  // namespace

Result run(const Options& options, std::ostream& log) {
    Result result;
    const bool own = options.dataDir.empty();
    const auto dataDir = own ? scratch(options.seed) : options.dataDir;
    std::ostringstream sink;  // dump lines are not wanted
    auto game = std::make_unique<HeadlessGame>(dataDir);
    auto player = std::make_unique<runner::Runner>(*game, sink);
    Player monkey(options.seed);
    Invariants rules;
    std::string script;

    for (long e = 1; e <= options.events; ++e) {
        if (game->device.app.ended()) {
            // The player starts the game again; the saved games stay.
            player.reset();
            game.reset();
            game = std::make_unique<HeadlessGame>(dataDir);
            player = std::make_unique<runner::Runner>(*game, sink);
            result.levelsCompleted += rules.levelsCompleted();
            rules.restarted();
            script.clear();
            ++result.restarts;
        }
        for (const auto& line : monkey.next(*game)) {
            script += line + "\n";
            try {
                player->run(runner::parseScript(line));
            } catch (const runner::ScriptError& err) {
                result.ok = false;
                result.problem = std::string("the runner refused a line: ") + err.what();
            }
        }
        result.events = e;
        if (result.ok) result.problem = rules.check(*game);
        if (!result.ok || !result.problem.empty()) {
            result.ok = false;
            result.replay = script;
            log << "monkey seed " << options.seed << ", event " << e << ": " << result.problem << "\n"
                << "replay (from the last start of the game):\n" << script;
            break;
        }
    }
    result.levelsCompleted += rules.levelsCompleted();
    player.reset();
    game.reset();
    if (own) std::filesystem::remove_all(dataDir);
    return result;
}

}  // namespace lh::monkey
