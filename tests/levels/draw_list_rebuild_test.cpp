// The draw list built from the last frame's (only the clips that changed walked, the rest moved
// over) against the list built whole, every displayed frame of each level's walkthrough; what
// the frames' changes are found to be, from the last list as it was and as the rebuild left
// it; and the list's reach measured only where it changed against the reach measured whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw_changes.h"
#include "platform/draw_list.h"
#include "tests/levels/walkthrough_file.h"
#include "tests/support/registered_levels.h"

namespace lh::test {
namespace {

::testing::AssertionResult sameLayers(const DrawList& a, const DrawList& b) {
    if (a.layers.size() != b.layers.size())
        return ::testing::AssertionFailure() << a.layers.size() << " layers against " << b.layers.size();
    for (size_t i = 0; i < a.layers.size(); ++i) {
        const Layer& x = a.layers[i];
        const Layer& y = b.layers[i];
        if (!(x.key == y.key) || x.key.symbol != y.key.symbol || x.begin != y.begin || x.end != y.end ||
            x.layersEnd != y.layersEnd)
            return ::testing::AssertionFailure() << "layer " << i << " (clip " << x.key.clip << ") differs";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult sameReach(const std::vector<Rect>& a, const std::vector<Rect>& b) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << a.size() << " reaches against " << b.size();
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].w != b[i].w || a[i].h != b[i].h)
            return ::testing::AssertionFailure() << "item " << i << " reaches (" << a[i].x << ", " << a[i].y << ", "
                                                 << a[i].w << ", " << a[i].h << ") against (" << b[i].x << ", "
                                                 << b[i].y << ", " << b[i].w << ", " << b[i].h << ")";
    return ::testing::AssertionSuccess();
}

class PlayedDrawListRebuild : public ::testing::TestWithParam<int> {};

TEST_P(PlayedDrawListRebuild, EveryFrameRebuiltFromTheLastIsTheWholeBuild) {
    const int level = GetParam();
    int frames = 0, changed = 0, taken = 0;
    DrawList last;
    std::vector<Rect> lastReach;
    bool first = true;
    // A reach measured as a backend would: boxes of the points and texts, on a stage moved and
    // scaled, glows spreading by their blur, cut to the stage.
    auto placed = [](const Rect& r) { return Rect{10 + 1.5 * r.x, 20 + 1.5 * r.y, 1.5 * r.w, 1.5 * r.h}; };
    ReachMeasure measure{10, 20, 1.5, 1.5, Rect{10, 20, 1200, 720}, [&](const DrawItem& item) {
        if (auto* f = std::get_if<FillItem>(&item)) return placed(boxOf(f->points));
        if (auto* s = std::get_if<StrokeItem>(&item)) return placed(boxOf(s->points));
        if (auto* t = std::get_if<TextItem>(&item))
            return placed(Rect{t->x, t->y, t->width * t->scaleX, t->size * t->scaleY});
        return Rect{};
    }, [](const Glow& g) { return 1.5 * (g.blurX + g.blurY); }};
    std::string where = "the start";
    playWalkthrough(walkthroughScript(level), "draw-list-rebuild", [&](HeadlessGame& game, const runner::Command&, const std::string& after) {
        where = after;
        Stage& stage = game.game.stage();
        if (stage.hasFrameListener("rebuild_each_frame")) return;
        stage.onFrame("rebuild_each_frame", [&, &stage = stage] {
            if (::testing::Test::HasFatalFailure()) return;  // one fault is told once
            DrawList whole = buildDrawList(stage);
            if (first) {
                last = whole;
                lastReach = itemReach(last, measure);
                first = false;
                return;
            }
            const DrawList before = last;
            DrawList rebuilt = rebuildDrawList(stage, last);
            ++frames;
            ASSERT_TRUE(rebuilt == whole) << "frame " << frames << ", " << where;
            ASSERT_TRUE(sameLayers(rebuilt, whole)) << "frame " << frames << ", " << where;
            // The changes are the same whether the items the rebuild took are there or not.
            DrawChanges fromWhole = drawChanges(before, rebuilt), fromLeft = drawChanges(last, rebuilt);
            ASSERT_EQ(fromWhole.before, fromLeft.before) << "frame " << frames << ", " << where;
            ASSERT_EQ(fromWhole.after, fromLeft.after) << "frame " << frames << ", " << where;
            // Measured only where it changed, the list reaches where it reaches measured whole.
            std::vector<Rect> reach = itemReach(rebuilt, measure);
            ASSERT_TRUE(sameReach(itemReach(rebuilt, measure, fromLeft, lastReach), reach))
                << "frame " << frames << ", " << where;
            lastReach = std::move(reach);
            if (!fromWhole.none()) ++changed;
            if (!(last == before)) ++taken;
            last = std::move(rebuilt);
        });
    });
    EXPECT_GT(frames, 100);
    EXPECT_GT(changed, 0) << "the frames change";
    EXPECT_GT(taken, frames / 2) << "most frames take the last frame's items";
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayedDrawListRebuild, ::testing::ValuesIn(measuredLevelNumbers()), levelCaseName);

}  // namespace
}  // namespace lh::test
