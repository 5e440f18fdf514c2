/*
 * Pins down how a clip runs its timeline, keeps its children, reports its bounds and tests for
 * overlapping paint. The timeline cases drive one strip clip and have frame actions append names
 * to a shared list, so the list's order shows when an action ran relative to the calls around it.
 * The later geometry and overlap cases mostly build small symbol libraries of their own, because
 * they need shapes with exact outlines. Frames count from 1, and a new clip stands on frame 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/clip.h"
#include "tiny_library.h"

namespace lh {
namespace {

// GoogleTest builds a new fixture for each test, so jumps, attached actions and recorded names
// never carry over from one case to the next.
class ClipTest : public ::testing::Test {
protected:
    Library lib = test::tinyLibrary();
    // Must stay declared after lib: members are initialised in declaration order, and this line
    // looks its symbol up in lib.
    ClipPtr strip = Clip::create(lib, *lib.find("Strip"), "strip");
    std::vector<std::string> ran;
    // The action holds its own copy of the name but reaches the list through this, so it must not
    // run after the fixture is gone.
    Action record(std::string what) {
        return [this, what] { ran.push_back(what); };
    }
};

// The strip already stands on frame 1, which a1 labels, so attaching there counts as an arrival.
// The a2 action has to wait for frame 4 and so leaves no entry.
TEST_F(ClipTest, AttachingToTheShownFrameRunsOnceRightAway) {
    strip->setAction("a1", record("a1"));
    strip->setAction("a2", record("a2"));
    EXPECT_EQ(ran, (std::vector<std::string>{"a1"}));
}

// The action runs inside the jump itself. Were it put off until the next advance, "after" would be
// the sole entry.
TEST_F(ClipTest, JumpRunsTheTargetActionBeforeTheCallerGoesOn) {
    strip->setAction("a2", record("a2"));
    strip->gotoAndStop("a2");
    ran.push_back("after");
    EXPECT_EQ(ran, (std::vector<std::string>{"a2", "after"}));
}

// The single entry comes from attaching the action, not from either jump. Jumping to the shown
// frame still sets the play state, so gotoAndPlay leaves the clip playing.
TEST_F(ClipTest, JumpToTheShownFrameRunsNothing) {
    strip->setAction("a1", record("a1"));
    strip->gotoAndStop(1);
    strip->gotoAndPlay("a1");
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_TRUE(strip->isPlaying());
}

TEST_F(ClipTest, PlayingArrivesOnLabelledFramesAndWraps) {
    strip->setAction("a1", record("a1"));
    strip->setAction("a3", record("a3"));
    strip->play();
    // The first a1 comes from attaching, a3 from reaching frame 8 on the seventh advance, and the
    // second a1 from the tenth advance wrapping from 10 to 1. Frame 4 is passed silently because
    // a2 has no action here.
    for (int i = 0; i < 10; ++i) strip->advance();  // 1 -> 2 ... 10 -> 1
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "a3", "a1"}));
    EXPECT_EQ(strip->currentFrame(), 1);
}

TEST_F(ClipTest, ActionMayStopOrJumpItsOwnClip) {
    strip->setAction("a2", [this] { strip->gotoAndStop("a3"); });
    strip->setAction("a3", record("a3"));
    // Frame 3 is the last one before a2, so a single advance reaches frame 4 and its action. The
    // stop made inside that action must outlast the advance that was playing the clip.
    strip->gotoAndPlay(3);
    strip->advance();  // arrives on a2, which jumps on to a3 at once
    EXPECT_EQ(strip->currentFrame(), 8);
    EXPECT_FALSE(strip->isPlaying());
    EXPECT_EQ(ran, (std::vector<std::string>{"a3"}));
}

TEST_F(ClipTest, DetachedActionNoLongerRuns) {
    strip->setAction("a2", record("a2"));
    strip->clearAction("a2");
    strip->gotoAndStop("a2");
    EXPECT_TRUE(ran.empty());
}

TEST_F(ClipTest, CurrentLabelIsTheNearestEarlierOne) {
    struct Case { int frame; const char* label; };
    // The frames sit on both sides of each label change (3 and 4, 7 and 8) and at the two ends, so
    // a search that is off by one frame fails.
    for (Case c : {Case{1, "a1"}, Case{3, "a1"}, Case{4, "a2"}, Case{7, "a2"}, Case{8, "a3"}, Case{10, "a3"}}) {
        strip->gotoAndStop(c.frame);
        EXPECT_EQ(strip->currentLabel(), c.label) << "frame " << c.frame;
    }
}

// The first call goes from 9 to 10 and the second has nowhere to go. This differs from advance,
// which wraps to frame 1.
TEST_F(ClipTest, NextFrameStaysOnTheLast) {
    strip->gotoAndStop(9);
    strip->nextFrame();
    strip->nextFrame();
    EXPECT_EQ(strip->currentFrame(), 10);
}

TEST_F(ClipTest, UnknownLabelNamesClipAndLabel) {
    try {
        strip->gotoAndStop("nope");
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        // The message must hold the label asked for and the symbol's name, "Strip" with a capital;
        // the instance name "strip" would not match.
        EXPECT_NE(std::string(e.what()).find("nope"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Strip"), std::string::npos);
    }
}

TEST_F(ClipTest, ChildrenFollowTheirSpans) {
    // These pointers are kept across the jumps on purpose: they let the test ask a removed child
    // whether it is alive, and compare old instances with new ones.
    ClipPtr keeper = strip->child("keeper");
    ClipPtr early = strip->child("early");
    ASSERT_TRUE(keeper && early);
    EXPECT_EQ(strip->child("late"), nullptr);

    strip->gotoAndStop(5);
    EXPECT_EQ(strip->child("keeper"), keeper) << "a child whose span covers both frames is kept";
    EXPECT_EQ(strip->child("early"), nullptr);
    EXPECT_FALSE(early->alive()) << "a child leaving its span is destroyed";
    ASSERT_NE(strip->child("late"), nullptr);

    strip->gotoAndStop(1);
    ClipPtr early2 = strip->child("early");
    ASSERT_NE(early2, nullptr);
    EXPECT_NE(early2, early) << "re-entering a span makes a fresh instance";
}

TEST_F(ClipTest, ActionDestroyingItsOwnClipIsSafe) {
    // The early child's action sends its parent to a frame where the child does not exist.
    ClipPtr early = strip->child("early");
    strip->setAction("a2", [this] { strip->gotoAndStop(1); });
    // Attaching runs the action at once, as the child stands on its frame 1. The jump to a2
    // destroys the child while its own action is still running, and a2's action then returns the
    // strip to frame 1. That makes a fresh early child without the action, so the chain ends
    // there.
    early->setActionAt(1, [this] { strip->gotoAndStop("a2"); });  // runs now: jumps to a2, which jumps back
    EXPECT_FALSE(early->alive());
    EXPECT_EQ(strip->currentFrame(), 1);
}

TEST_F(ClipTest, RaiseToTopAndPutBack) {
    strip->gotoAndStop(5);  // keeper, late
    ClipPtr keeper = strip->child("keeper");
    strip->raiseToTop(keeper);
    // With two children present, index 1 is the top and 0 the bottom.
    EXPECT_EQ(strip->indexOf(*keeper), 1);
    strip->setChildIndex(keeper, 0);
    EXPECT_EQ(strip->indexOf(*keeper), 0);
}

TEST_F(ClipTest, EnteringChildTakesItsPlacementDepth) {
    strip->gotoAndStop(5);                       // keeper(0), late(2)
    strip->gotoAndStop(2);                       // keeper, early(1)
    EXPECT_EQ(strip->indexOf(*strip->child("early")), 1);
    // The order is now early 0, keeper 1, against their placement depths. Both children live on
    // into frame 3, and the frame change must not sort them back, which would put keeper at 0
    // again.
    strip->raiseToTop(strip->child("keeper"));   // early, keeper
    strip->gotoAndStop(3);
    EXPECT_EQ(strip->indexOf(*strip->child("keeper")), 1) << "a raised child keeps its place";
}

// The child's own switch is never touched: its answer changes because an ancestor's does.
TEST_F(ClipTest, InputSwitchCoversTheSubtree) {
    ClipPtr keeper = strip->child("keeper");
    EXPECT_TRUE(keeper->inputReachable());
    strip->setInputEnabled(false);
    EXPECT_FALSE(keeper->inputReachable());
    strip->setInputEnabled(true);
    EXPECT_TRUE(keeper->inputReachable());
}

TEST_F(ClipTest, BoundsAreInStageCoordinates) {
    strip->setPosition(100, 50);
    // The early child lies 20 to the right of the strip's origin, so 100 + 20 gives 120, and its
    // width of 10 ends at 130, which is also the right edge of the whole strip.
    Rect b = strip->child("early")->stageBounds();
    EXPECT_DOUBLE_EQ(b.x, 120);
    EXPECT_DOUBLE_EQ(b.y, 50);
    EXPECT_DOUBLE_EQ(b.w, 10);
    Rect all = strip->stageBounds();
    EXPECT_DOUBLE_EQ(all.x, 100);
    EXPECT_DOUBLE_EQ(all.right(), 130);
}

TEST_F(ClipTest, BoundsOfShapesFarLargerThanTheStage) {
    // Art may give any finite size; an ellipse's outline once turned its radius into an int.
    Symbol huge;
    huge.name = "Huge";
    Shape ellipse = test::box(0, 0, 0, 0);
    ellipse.kind = ShapeKind::Ellipse;
    // An ellipse's points are its centre and then its two radii, so y runs from 240 - 2e9 to 240 +
    // 2e9.
    ellipse.points = {{400, 240}, {3e117, 2e9}};
    huge.shapes = {ellipse};
    lib.add(huge);
    Rect b = Clip::create(lib, *lib.find("Huge"))->stageBounds();
    // At 3e117 a double cannot resolve the centre's 400, so the expected edges leave it out and
    // the tolerance covers a few rounding steps of that size.
    EXPECT_NEAR(b.x, -3e117, 1e103);
    EXPECT_NEAR(b.right(), 3e117, 1e103);
    EXPECT_NEAR(b.y, 240 - 2e9, 1e-3);
    EXPECT_NEAR(b.bottom(), 240 + 2e9, 1e-3);
}

TEST_F(ClipTest, PixelOverlapNeedsCommonPaintNotJustBoxes) {
    // Two L-shaped outlines whose boxes overlap but whose paint never touches.
    Library l;
    Symbol ell;
    ell.name = "Ell";
    Shape s;
    s.kind = ShapeKind::Polygon;
    s.points = {{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}};
    s.style.fill = Color{0, 0, 0, 255};
    ell.shapes = {s};
    l.add(ell);
    Symbol flipped = ell;
    flipped.name = "Flipped";
    flipped.shapes[0].points = {{10, 10}, {0, 10}, {0, 8}, {8, 8}, {8, 0}, {10, 0}};
    l.add(flipped);
    ClipPtr a = Clip::create(l, *l.find("Ell"));
    ClipPtr b = Clip::create(l, *l.find("Flipped"));
    // The second box now spans 4 to 14 and shares 4 to 10 with the first, but its painted bars lie
    // at 12 to 14, beyond the first box altogether.
    b->setPosition(4, 4);
    EXPECT_TRUE(a->hitTestBounds(*b));
    EXPECT_FALSE(a->hitTestPixels(*b));
    b->setPosition(-7, -7);  // its upright now crosses the top bar of a
    EXPECT_TRUE(a->hitTestPixels(*b));
    // The boxes still overlap at this position, so the miss comes from the clip being hidden.
    b->setVisible(false);
    EXPECT_FALSE(a->hitTestBounds(*b));
}

TEST_F(ClipTest, PixelOverlapOfHugeShapesLooksOnlyNearTheStage) {
    // Far larger than any int: the test must neither overflow nor walk them whole.
    Library l;
    Symbol huge;
    huge.name = "Huge";
    Shape s;
    s.kind = ShapeKind::Rect;
    s.points = {{-1e12, -1e12}, {2e12, 2e12}};
    s.style.fill = Color{0, 0, 0, 255};
    huge.shapes = {s};
    l.add(huge);
    ClipPtr a = Clip::create(l, *l.find("Huge"));
    ClipPtr b = Clip::create(l, *l.find("Huge"));
    EXPECT_TRUE(a->hitTestPixels(*b));
    b->setPosition(0, 3e12);  // no longer overlapping anywhere
    EXPECT_FALSE(a->hitTestPixels(*b));
}

// Overlap by pieces and boxes gives the answer a walk over every pixel of the common box
// gives, for content of every kind: a hollow ring (stroke only), a rotated and scaled child
// cut by its parent's mask, a line, a text box, and children hidden or with no alpha.
TEST_F(ClipTest, PixelOverlapAgreesWithAPixelByPixelWalk) {
    // Fill and stroke stay unset unless asked for, which is how the ring gets a hollow middle.
    auto shape = [](ShapeKind kind, std::vector<Point> pts, bool fill, double stroke = 0) {
        Shape s;
        s.kind = kind;
        s.points = std::move(pts);
        if (fill) s.style.fill = Color{0, 0, 0, 255};
        if (stroke > 0) {
            s.style.stroke = Color{0, 0, 0, 255};
            s.style.strokeWidth = stroke;
        }
        return s;
    };
    Library l;
    Symbol ring;
    ring.name = "Ring";
    ring.shapes = {shape(ShapeKind::Ellipse, {{0, 0}, {20, 14}}, false, 3)};
    l.add(ring);
    Symbol bar;
    bar.name = "Bar";
    bar.shapes = {shape(ShapeKind::Rect, {{0, 0}, {40, 6}}, true)};
    bar.texts = {TextElement{"x", 0, 20, 30}};
    l.add(bar);
    Symbol window;
    window.name = "Window";
    window.mask = Rect{0, 0, 30, 30};
    window.placements = {test::place("bar", "Bar", {1, 1}, 5, 5), test::place("ghost", "Bar", {1, 1}, 0, 0, 1),
                         test::place("faded", "Bar", {1, 1}, 0, 12, 2)};
    l.add(window);
    Symbol wire;
    wire.name = "Wire";
    wire.shapes = {shape(ShapeKind::Line, {{0, 0}, {25, 18}, {30, 0}}, false, 1)};
    l.add(wire);
    Symbol probe;
    probe.name = "Probe";
    probe.placements = {test::place("ring", "Ring", {1, 1}), test::place("wire", "Wire", {1, 1}, 30, -10, 1)};
    l.add(probe);

    ClipPtr win = Clip::create(l, *l.find("Window"));
    win->setPosition(100, 100);
    win->setRotation(20);  // the mask turns with it: its box on the stage holds more than it
    win->child("bar")->setRotation(35);
    win->child("bar")->setScale(1.3, 0.8);
    win->child("ghost")->setVisible(false);
    win->child("faded")->setAlpha(0);
    ClipPtr p = Clip::create(l, *l.find("Probe"));
    // The slow reference answer: it widens the common box to whole pixels and samples their
    // centres, so a box starting at x = 112.4 is first sampled at 112.5. A point counts when both
    // clips cover it.
    auto walk = [&] {
        Rect area = win->stageBounds().intersection(p->stageBounds());
        if (area.empty()) return false;
        for (int y = static_cast<int>(std::floor(area.y)); y < std::ceil(area.bottom()); ++y)
            for (int x = static_cast<int>(std::floor(area.x)); x < std::ceil(area.right()); ++x)
                if (win->coversStagePoint({x + 0.5, y + 0.5}) && p->coversStagePoint({x + 0.5, y + 0.5})) return true;
        return false;
    };
    // Counting both outcomes keeps the comparison from passing emptily, as it would if the probe
    // hit, or missed, at all 270 positions.
    int hits = 0, misses = 0;
    for (double y = 60; y <= 160; y += 7)
        for (double x = 50; x <= 170; x += 7) {
            p->setPosition(x, y);
            bool expected = walk();
            ASSERT_EQ(p->hitTestPixels(*win), expected) << "probe at " << x << ", " << y;
            ASSERT_EQ(win->hitTestPixels(*p), expected) << "the other way round, at " << x << ", " << y;
            (expected ? hits : misses)++;
        }
    EXPECT_GT(hits, 10);
    EXPECT_GT(misses, 10) << "the hollow ring and the mask leave gaps";
}

TEST_F(ClipTest, TimelineMovesChildrenUntilTheGameDoes) {
    Library l = test::tinyLibrary();
    Symbol slide;
    slide.name = "Slide";
    slide.frameCount = 5;
    Placement lid = test::place("lid", "Dot", {1, 5});
    // Positions between keys are interpolated: frame 3 is two of the four steps from 1 to 5, so x
    // is 40 * 2 / 4 = 20.
    lid.keys = {Keyframe{1, 0, 0}, Keyframe{5, 40, 0}};
    slide.placements = {lid};
    l.add(slide);
    ClipPtr c = Clip::create(l, *l.find("Slide"));
    c->gotoAndStop(3);
    EXPECT_DOUBLE_EQ(c->child("lid")->x(), 20);
    // Setting a position by hand takes the child off its timeline, so at frame 5 it stays at 7
    // instead of moving to 40.
    c->child("lid")->setX(7);
    EXPECT_FALSE(c->child("lid")->followsTimeline());
    c->gotoAndStop(5);
    EXPECT_DOUBLE_EQ(c->child("lid")->x(), 7);
    // Handed back (after a shake), it is where its timeline has it at once, and moves on with it.
    c->child("lid")->followTimeline();
    EXPECT_TRUE(c->child("lid")->followsTimeline());
    EXPECT_DOUBLE_EQ(c->child("lid")->x(), 40);
    c->gotoAndStop(3);
    EXPECT_DOUBLE_EQ(c->child("lid")->x(), 20);
}

// A path given to find starts below the clip it is called on, while path() includes that clip's
// own name. A missing step yields null, unlike an unknown label, which throws.
TEST_F(ClipTest, FindFollowsPaths) {
    EXPECT_EQ(strip->find("keeper"), strip->child("keeper"));
    EXPECT_EQ(strip->find("keeper/none"), nullptr);
    EXPECT_EQ(strip->child("keeper")->path(), "strip/keeper");
}

}  // namespace
}  // namespace lh
