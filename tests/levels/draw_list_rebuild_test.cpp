// The draw list built from the last frame's (only the clips that changed walked, the rest moved
// over) against the list built whole, every displayed frame of each level's walkthrough; and
// what the frames' changes are found to be, from the last list as it was and as the rebuild
// left it.
#include <gtest/gtest.h>

#include <string>

#include "platform/draw_changes.h"
#include "platform/draw_list.h"
#include "tests/levels/walkthrough_file.h"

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

class PlayedDrawListRebuild : public ::testing::TestWithParam<int> {};

TEST_P(PlayedDrawListRebuild, EveryFrameRebuiltFromTheLastIsTheWholeBuild) {
    const int level = GetParam();
    int frames = 0, changed = 0, taken = 0;
    DrawList last;
    bool first = true;
    std::string where = "the start";
    playWalkthrough("level" + std::to_string(level) + ".txt", "draw-list-rebuild", [&](HeadlessGame& game, const runner::Command&, const std::string& after) {
        where = after;
        Stage& stage = game.game.stage();
        if (stage.hasFrameListener("rebuild_each_frame")) return;
        stage.onFrame("rebuild_each_frame", [&, &stage = stage] {
            if (::testing::Test::HasFatalFailure()) return;  // one fault is told once
            DrawList whole = buildDrawList(stage);
            if (first) {
                last = whole;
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
            if (!fromWhole.none()) ++changed;
            if (!(last == before)) ++taken;
            last = std::move(rebuilt);
        });
    });
    EXPECT_GT(frames, 100);
    EXPECT_GT(changed, 0) << "the frames change";
    EXPECT_GT(taken, frames / 2) << "most frames take the last frame's items";
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayedDrawListRebuild, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

}  // namespace
}  // namespace lh::test
