// Where the stage goes in windows of every shape, with and without a banner's strip.
#include "platform/window_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace lh {
namespace {

struct LayoutCase {
    int w, h;
    Strips strips;
    Rect stage;  // in window pixels
};

TEST(WindowLayout, TheStageKeepsItsShapeCentredInWhatTheStripsLeave) {
    const LayoutCase cases[] = {
        {800, 480, {}, {0, 0, 800, 480}},
        {1600, 960, {}, {0, 0, 1600, 960}},
        {1600, 480, {}, {400, 0, 800, 480}},       // wide: bars left and right
        {640, 600, {}, {0, 108, 640, 384}},        // tall: bars above and below
        {800, 480, {0, 50}, {41, 0, 717, 430}},    // the banner's strip below
        {1200, 720, {0, 50}, {62, 0, 1075, 645}},  // the strip grows with the window
        {640, 600, {0, 50}, {0, 88, 640, 384}},    // room to spare: centred above the strip
        {800, 480, {50, 0}, {41, 50, 717, 430}},   // a strip at the top
        {801, 481, {}, {0, 0, 801, 481}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " top " + std::to_string(c.strips.top) +
                     " bottom " + std::to_string(c.strips.bottom));
        WindowLayout l = layOutWindow(c.w, c.h, c.strips);
        EXPECT_DOUBLE_EQ(l.stage.x, c.stage.x);
        EXPECT_DOUBLE_EQ(l.stage.y, c.stage.y);
        EXPECT_DOUBLE_EQ(l.stage.w, c.stage.w);
        EXPECT_DOUBLE_EQ(l.stage.h, c.stage.h);
        // The strips are outside the stage, and the overlay's frame is the whole window.
        EXPECT_LE(l.stage.bottom(), c.h - c.strips.bottom * l.unit + 0.5);
        EXPECT_GE(l.stage.y, c.strips.top * l.unit - 0.5);
        EXPECT_NEAR(l.frameWidth * l.unit, c.w, 1e-9);
        EXPECT_NEAR(l.frameHeight * l.unit, c.h, 1e-9);
        EXPECT_TRUE(l.frameWidth >= 800 - 1e-9 && l.frameHeight >= 480 - 1e-9);
        EXPECT_TRUE(std::abs(l.frameWidth - 800) < 1e-9 || std::abs(l.frameHeight - 480) < 1e-9);
    }
}

// Window pixels and stage coordinates map both ways through the same rectangle; a point in
// the bars maps outside the stage.
TEST(WindowLayout, PointsMapThroughTheStagesRectangle) {
    WindowLayout l = layOutWindow(1600, 480, {});
    Point p = l.toStage({525, 125});
    EXPECT_DOUBLE_EQ(p.x, 125);
    EXPECT_DOUBLE_EQ(p.y, 125);
    Point back = l.fromStage(p);
    EXPECT_DOUBLE_EQ(back.x, 525);
    EXPECT_DOUBLE_EQ(back.y, 125);
    EXPECT_LT(l.toStage({100, 100}).x, 0) << "the left bar is off the stage";
    Point over = l.toOverlay({1600, 480});
    EXPECT_DOUBLE_EQ(over.x, 1600);
    EXPECT_DOUBLE_EQ(over.y, 480);
    WindowLayout twice = layOutWindow(800, 480, {0, 50}).scaled(2);
    EXPECT_DOUBLE_EQ(twice.stage.x, 82);
    EXPECT_DOUBLE_EQ(twice.stage.w, 1434);
    EXPECT_DOUBLE_EQ(twice.unit, 2);
}

TEST(WindowLayout, ATinyWindowOrAHugeStripStillGivesTheStageRoom) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{80, 48}}) {
        WindowLayout l = layOutWindow(w, h, {1000, 1000});
        EXPECT_GE(l.stage.w, 1);
        EXPECT_GE(l.stage.h, 1);
        EXPECT_GT(l.unit, 0);
    }
    WindowLayout l = layOutWindow(800, 480, {0, 10000});
    EXPECT_DOUBLE_EQ(l.stage.h, 360) << "a strip takes at most a quarter of the window";
}

}  // namespace
}  // namespace lh
