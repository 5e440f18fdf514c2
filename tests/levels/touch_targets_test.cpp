// Every control a player taps is big enough for a finger and lies wholly on the stage: the
// levels are played through by their walkthroughs, and after every tap, drag and wait each
// control that answers the pointer somewhere on the stage is measured.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "tests/levels/walkthrough_file.h"
#include "tests/support/play_fixture.h"

namespace lh::test {
namespace {

constexpr double kFinger = 44;  // stage pixels, the smallest side a fingertip hits reliably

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

void measure(const Stage& stage, const ClipPtr& c, const std::string& when, Faults& faults) {
    if (!c->alive() || !shown(*c) || !c->inputReachable()) return;
    if (answers(*c)) {
        const Rect b = c->stageBounds();
        // An icon scrolled to another page of the inventory has its centre off the stage: it
        // cannot be aimed at until the panel scrolls it into view.
        const bool aimable = Rect{0, 0, Stage::kWidth, Stage::kHeight}.contains(b.centre());
        if (aimable && reachable(stage, c, b)) {
            const double eps = 0.01;
            const bool big = b.w + eps >= kFinger && b.h + eps >= kFinger;
            const bool inside = b.x >= -eps && b.y >= -eps && b.right() <= Stage::kWidth + eps &&
                                b.bottom() <= Stage::kHeight + eps;
            if ((!big || !inside) && !faults.count(c->path())) {
                std::ostringstream why;
                why << std::lround(b.w) << "x" << std::lround(b.h) << " at (" << std::lround(b.x) << ", "
                    << std::lround(b.y) << ")" << (big ? "" : " too small") << (inside ? "" : " off the stage")
                    << ", " << when;
                faults[c->path()] = why.str();
            }
        }
    }
    for (const auto& child : std::vector<ClipPtr>(c->children())) measure(stage, child, when, faults);
}

class TouchTargets : public ::testing::TestWithParam<const char*> {};

TEST_P(TouchTargets, EveryControlIsAFingerWideAndOnTheStage) {
    Faults faults;
    playWalkthrough(GetParam(), "touch", [&](HeadlessGame& game, const runner::Command&, const std::string& when) {
        const Stage& stage = game.game.stage();
        if (stage.root()) measure(stage, stage.root(), when, faults);
    });
    for (const auto& [path, why] : faults) ADD_FAILURE() << path << ": " << why;
}

INSTANTIATE_TEST_SUITE_P(Levels, TouchTargets, ::testing::Values("level1.txt", "level2.txt", "level3.txt"),
                         [](const auto& info) {
                             std::string n = info.param;
                             return "Level" + n.substr(5, 1);
                         });

}  // namespace
}  // namespace lh::test
