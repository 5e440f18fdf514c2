// Every control a player taps is big enough for a finger, lies wholly on the stage and keeps
// clear of its neighbours: the levels are played through by their walkthroughs, and after every
// tap, drag and wait each control that answers the pointer somewhere on the stage is measured.
// On an 844 by 390 phone with the advert banner up the stage is shown 582 by 349 CSS pixels
// (0.73 of its size): 60 stage pixels are the 44 CSS pixels a fingertip needs there.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "tests/levels/walkthrough_file.h"
#include "tests/support/play_fixture.h"
#include "tests/support/registered_levels.h"

namespace lh::test {
namespace {

constexpr double kFinger = 60;  // stage pixels, the smallest side a fingertip hits reliably on a phone
// The top bar's place beside home and hint, kept for the journal's book and nothing else.
const Rect kFreeTopBarPlace{128, 0, kFinger, kFinger};
constexpr const char* kTopBarThird = "JOURNAL_BTN";

bool shown(const Clip& c) {
    for (const Clip* p = &c; p; p = p->parent())
        if (!p->visible() || p->alpha() <= 0) return false;
    return true;
}

bool answers(const Clip& c) { return c.answers(PointerEvent::Tap) || c.answers(PointerEvent::Press); }

// Whether the pointer reaches the clip anywhere on the stage: its centre, or a coarse grid
// over its box (a control half under another is still a control).
bool reachable(const Stage& stage, const ClipPtr& c, const Rect& box) {
    auto hits = [&](Point p) {
        for (PointerEvent e : {PointerEvent::Tap, PointerEvent::Press})
            if (stage.targetAt(p, e) == c) return true;
        return false;
    };
    const Rect onStage = box.intersection({0, 0, Stage::kWidth, Stage::kHeight});
    if (onStage.empty()) return false;
    if (hits(onStage.centre())) return true;
    for (double y = onStage.y + 2; y < onStage.bottom(); y += 8)
        for (double x = onStage.x + 2; x < onStage.right(); x += 8)
            if (hits({x, y})) return true;
    return false;
}

// Controls that fail, by path, with what was measured the first time.
using Faults = std::map<std::string, std::string>;

void report(const Faults& faults) {
    for (const auto& [path, why] : faults) ADD_FAILURE() << path << ": " << why;
}

struct Target {
    ClipPtr clip;
    Rect box;
};

bool within(const Clip& c, const Clip& ancestor) {
    for (const Clip* p = &c; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// Two controls side by side whose touch areas overlap: a finger between them may get either.
// A control inside another (a button on a panel that takes a tap) is not its neighbour.
void overlaps(const std::vector<Target>& targets, const std::string& when, Faults& faults) {
    const double eps = 0.5;
    for (std::size_t i = 0; i < targets.size(); ++i)
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            const Target &a = targets[i], &b = targets[j];
            if (within(*a.clip, *b.clip) || within(*b.clip, *a.clip)) continue;
            const Rect both = a.box.intersection(b.box);
            if (both.empty() || both.w <= eps || both.h <= eps) continue;
            const std::string key = a.clip->path() + " and " + b.clip->path();
            if (faults.count(key)) continue;
            std::ostringstream why;
            why << "overlap by " << std::lround(both.w) << "x" << std::lround(both.h) << " at (" << std::lround(both.x)
                << ", " << std::lround(both.y) << "), " << when;
            faults[key] = why.str();
        }
}

void measure(const Stage& stage, const ClipPtr& c, const std::string& when, Faults& faults,
             std::vector<Target>& targets) {
    if (!c->alive() || !shown(*c) || !c->inputReachable()) return;
    if (answers(*c)) {
        const Rect b = c->stageBounds();
        // An icon scrolled to another page of the inventory has its centre off the stage: it
        // cannot be aimed at until the panel scrolls it into view.
        const bool aimable = Rect{0, 0, Stage::kWidth, Stage::kHeight}.contains(b.centre());
        if (aimable && reachable(stage, c, b)) {
            targets.push_back({c, b});
            const double eps = 0.01;
            const bool big = b.w + eps >= kFinger && b.h + eps >= kFinger;
            const bool inside = b.x >= -eps && b.y >= -eps && b.right() <= Stage::kWidth + eps &&
                                b.bottom() <= Stage::kHeight + eps;
            const Rect inFreePlace = b.intersection(kFreeTopBarPlace);
            if (!inFreePlace.empty() && inFreePlace.w > eps && inFreePlace.h > eps && c->name() != kTopBarThird &&
                !faults.count(c->path())) {
                std::ostringstream why;
                why << std::lround(b.w) << "x" << std::lround(b.h) << " at (" << std::lround(b.x) << ", "
                    << std::lround(b.y) << ") in the top bar's free place, " << when;
                faults[c->path()] = why.str();
            }
            if ((!big || !inside) && !faults.count(c->path())) {
                std::ostringstream why;
                why << std::lround(b.w) << "x" << std::lround(b.h) << " at (" << std::lround(b.x) << ", "
                    << std::lround(b.y) << ")" << (big ? "" : " too small") << (inside ? "" : " off the stage")
                    << ", " << when;
                faults[c->path()] = why.str();
            }
        }
    }
    for (const auto& child : std::vector<ClipPtr>(c->children())) measure(stage, child, when, faults, targets);
}

void measure(const Stage& stage, const std::string& when, Faults& faults) {
    if (!stage.root()) return;
    std::vector<Target> targets;
    measure(stage, stage.root(), when, faults, targets);
    overlaps(targets, when, faults);
}

class TouchTargets : public ::testing::TestWithParam<std::string> {};

TEST_P(TouchTargets, EveryControlIsAFingerWideOnTheStageAndClearOfItsNeighbours) {
    Faults faults;
    playWalkthrough(GetParam(), "touch", [&](HeadlessGame& game, const runner::Command&, const std::string& when) {
        measure(game.game.stage(), when, faults);
    });
    report(faults);
}

INSTANTIATE_TEST_SUITE_P(Walkthroughs, TouchTargets,
                         ::testing::ValuesIn(measuredWalkthroughScripts({"level1-exit-dialog.txt"})), scriptCaseName);

// The screens no walkthrough stands on: the home dialog and the no-network pop-up.
class Level1 : public PlayTest {
public:
    Level1() : PlayTest(1) {}
    void TestBody() override {}
};

class ScreenTargets : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(ScreenTargets, EveryControlIsAFingerWideAndClearOfItsNeighbours) {
    Level1 game;
    game.newGame();
    game.run(GetParam().second);
    Faults faults;
    measure(game.g->game.stage(), GetParam().first, faults);
    report(faults);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTargets,
                         ::testing::Values(std::pair{"home_dialog", "tap-clip StartGameMc/MainGameMc1/HOME_BTN\nwait 600"},
                                           std::pair{"no_network", "network off\nwait 2500"}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace lh::test
