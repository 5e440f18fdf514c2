/*
 * Builds small clip trees from symbols made in code, flattens them with buildDrawList and checks
 * the resulting list of items. The tests look at a list in two ways: as a string with one letter
 * per item, which shows order and nesting, and through the single items, which show coordinates,
 * colours and alpha. Symbols go into the fixture's library first, then a clip is made from one of
 * them, changed if the case needs it, and drawn. Expected positions are worked out by hand from
 * the placements, as sums of offsets and scaled lengths.
 */
#include "platform/draw_list.h"

#include <gtest/gtest.h>

#include "platform/clip.h"
#include "platform/scheduler.h"
#include "platform/stage.h"
#include "scene.h"

namespace lh {
namespace {

using namespace lh::test;

// What kind each item is, as one letter: F fill, S stroke, T text, [ ] clip, < > glow.
std::string kinds(const DrawList& list) {
    // The letters stand in the order of the alternatives of the DrawItem variant, because index()
    // picks the letter. Reordering or inserting an alternative means changing this string too.
    std::string out;
    for (const DrawItem& item : list.items) out += "FST[]<>"[item.index()];
    return out;
}

// The fill colours in order, to tell whose shapes are where.
std::vector<Color> fillColours(const DrawList& list) {
    std::vector<Color> out;
    for (const DrawItem& item : list.items)
        if (auto* f = std::get_if<FillItem>(&item)) out.push_back(f->color);
    return out;
}

// Gives the first fill of the colour, as a reference into the list, so the list must outlive the
// result and must not be a temporary. The throw makes the test fail when there is none.
const FillItem& fillOf(const DrawList& list, Color c) {
    for (const DrawItem& item : list.items)
        if (auto* f = std::get_if<FillItem>(&item); f && f->color == c) return *f;
    throw std::runtime_error("no fill of that colour in the list");
}

class DrawListTest : public ::testing::Test {
protected:
    // find gives a pointer that is dereferenced unchecked, so the symbol must have been added to
    // lib before this is called.
    ClipPtr make(const std::string& name) { return Clip::create(lib, *lib.find(name)); }
    Library lib;
};

TEST_F(DrawListTest, ShapesThenTextsThenChildrenFromTheBottomUp) {
    lib.add(symbol("Red", {rect(0, 0, 10, 10, kRed)}));
    lib.add(symbol("Green", {rect(0, 0, 10, 10, kGreen)}));
    // Placed in the opposite order of their depths: depth decides the stacking.
    lib.add(symbol("Room", {rect(0, 0, 800, 480, kGrey), rect(5, 5, 5, 5, kWhite)}, {text("Hi", 0, 0, 12, kWhite)},
                   {place("top", "Green", 0, 0, 2), place("bottom", "Red", 0, 0, 1)}));
    ClipPtr room = make("Room");

    DrawList list = buildDrawList(*room);
    // The room's two shapes, its text, then one fill from each child. Red has depth 1 and Green
    // depth 2, so Red comes first although it was placed second.
    EXPECT_EQ(kinds(list), "FFTFF");
    EXPECT_EQ(fillColours(list), (std::vector<Color>{kGrey, kWhite, kRed, kGreen}));

    // Raising changes the order in the clip itself, so a list built afterwards has the two
    // children swapped.
    room->raiseToTop(room->child("bottom"));
    EXPECT_EQ(fillColours(buildDrawList(*room)), (std::vector<Color>{kGrey, kWhite, kGreen, kRed}));
}

TEST_F(DrawListTest, PointsWidthsAndTextsAreInStageCoordinates) {
    Shape stroke = line({{0, 0}, {10, 0}}, kBlue, 3);
    lib.add(symbol("Mark", {rect(1, 2, 10, 20, kRed), stroke}, {text("n", 4, 6, 10, kWhite, TextAlign::Right, 50)}));
    lib.add(symbol("Room", {}, {}, {place("mark", "Mark", 100, 50, 0, 2)}));
    ClipPtr room = make("Room");
    // The root's own position counts as well. A point p of Mark thus lands at 7 + 100 + 2 * p.x
    // across and 9 + 50 + 2 * p.y down.
    room->setPosition(7, 9);

    DrawList list = buildDrawList(*room);
    ASSERT_EQ(kinds(list), "FST");
    const auto& fill = std::get<FillItem>(list.items[0]);
    ASSERT_EQ(fill.points.size(), 4u);
    EXPECT_DOUBLE_EQ(fill.points[0].x, 7 + 100 + 2 * 1);
    EXPECT_DOUBLE_EQ(fill.points[0].y, 9 + 50 + 2 * 2);
    // Point 2 is the corner opposite point 0: (1 + 10, 2 + 20) is (11, 22) in the symbol, which
    // becomes (129, 103) on the stage.
    EXPECT_DOUBLE_EQ(fill.points[2].x, 7 + 100 + 2 * 11);
    EXPECT_DOUBLE_EQ(fill.points[2].y, 9 + 50 + 2 * 22);

    const auto& s = std::get<StrokeItem>(list.items[1]);
    EXPECT_FALSE(s.closed) << "a line is an open polyline";
    // Widths are scaled like lengths, so 3 in the symbol at scale 2 becomes 6.
    EXPECT_DOUBLE_EQ(s.width, 6);
    EXPECT_DOUBLE_EQ(s.points[1].x, 7 + 100 + 20);

    const auto& t = std::get<TextItem>(list.items[2]);
    EXPECT_DOUBLE_EQ(t.x, 7 + 100 + 8);
    EXPECT_DOUBLE_EQ(t.y, 9 + 50 + 12);
    // Only a text's position is converted to the stage. Its size and width stay in the symbol's
    // units, 10 and 50, and the scale goes along for the drawing to apply, so scaling them here
    // too would count it twice.
    EXPECT_DOUBLE_EQ(t.scaleX, 2);
    EXPECT_DOUBLE_EQ(t.scaleY, 2);
    EXPECT_EQ(t.size, 10);
    EXPECT_EQ(t.width, 50);
    EXPECT_EQ(t.align, TextAlign::Right);
}

TEST_F(DrawListTest, ClosedShapesGetBothFillAndOutline) {
    Shape framed = rect(0, 0, 10, 10, kRed);
    framed.style.stroke = kBlue;
    framed.style.strokeWidth = 2;
    Shape outlineOnly = rect(20, 0, 10, 10, kRed);
    // Without a fill colour the shape gives no fill item, so the expected list is fill and stroke
    // for the first shape and a single stroke for the second.
    outlineOnly.style.fill.reset();
    outlineOnly.style.stroke = kGreen;
    lib.add(symbol("Room", {framed, outlineOnly}));

    DrawList list = buildDrawList(*make("Room"));
    ASSERT_EQ(kinds(list), "FSS");
    EXPECT_TRUE(std::get<StrokeItem>(list.items[1]).closed);
    EXPECT_EQ(std::get<StrokeItem>(list.items[2]).color, kGreen);
}

// Alpha comes from three places here: set on a clip (mid, 0.5), given by a placement (leaf, 0.5)
// and given by a shape's style (0.8). The red fill gets all three, 0.2.
TEST_F(DrawListTest, AlphaMultipliesDownTheTree) {
    Shape faint = rect(0, 0, 10, 10, kRed);
    faint.style.alpha = 0.8;
    lib.add(symbol("Leaf", {faint}, {text("x", 0, 0, 10, kWhite)}));
    lib.add(symbol("Mid", {rect(0, 0, 5, 5, kGreen)}, {}, {place("leaf", "Leaf", 0, 0, 0, 1, 0.5)}));
    lib.add(symbol("Room", {}, {}, {place("mid", "Mid")}));
    ClipPtr room = make("Room");
    room->child("mid")->setAlpha(0.5);

    DrawList list = buildDrawList(*room);
    EXPECT_DOUBLE_EQ(fillOf(list, kGreen).alpha, 0.5);
    EXPECT_DOUBLE_EQ(fillOf(list, kRed).alpha, 0.5 * 0.5 * 0.8);
    // Leaf is the deepest clip and its text follows its shape, so the text is the last item. It
    // gets 0.5 * 0.5 and not the 0.8, which belongs to the shape beside it.
    EXPECT_DOUBLE_EQ(std::get<TextItem>(list.items.back()).alpha, 0.25);
}

// Each case changes the scene and says which fills must be drawn.
struct HiddenCase {
    const char* name;
    // Called with a new clip of Room before the list is built. It may also reveal something, as
    // the cases that move to frame 2 do.
    std::function<void(Clip& room)> hide;
    std::vector<Color> remaining;
};

TEST_F(DrawListTest, OnlyWhatIsShownIsDrawn) {
    // The yellow shape spans frames 2 to 3 only, and a new clip stands on frame 1, so yellow is
    // missing until a case moves this very clip. Sending the room to frame 2 does not move it.
    Symbol later = symbol("Later", {rect(0, 0, 5, 5, kYellow, {2, 3})});
    later.frameCount = 3;
    lib.add(later);
    lib.add(symbol("Child", {rect(0, 0, 10, 10, kGreen)}, {}, {place("inner", "Later")}));
    Symbol room = symbol("Room", {rect(0, 0, 10, 10, kRed), rect(0, 0, 10, 10, kBlue, {2, 2})}, {},
                         {place("child", "Child")});
    room.frameCount = 3;
    lib.add(room);

    const std::vector<HiddenCase> cases = {
        {"nothing hidden, frame 1", [](Clip&) {}, {kRed, kGreen}},
        {"frame 2 shows the shapes spanning it", [](Clip& r) { r.gotoAndStop(2); }, {kRed, kBlue, kGreen}},
        {"invisible child", [](Clip& r) { r.child("child")->setVisible(false); }, {kRed}},
        {"child of alpha 0", [](Clip& r) { r.child("child")->setAlpha(0); }, {kRed}},
        {"invisible root", [](Clip& r) { r.setVisible(false); }, {}},
        {"grandchild on a frame its shape spans", [](Clip& r) { r.child("child")->child("inner")->gotoAndStop(2); },
         {kRed, kGreen, kYellow}},
    };
    for (const auto& c : cases) {
        // A clip of its own for each case, so that the changes do not add up.
        ClipPtr clip = make("Room");
        c.hide(*clip);
        EXPECT_EQ(fillColours(buildDrawList(*clip)), c.remaining) << c.name;
    }
}

TEST_F(DrawListTest, MaskPushesItsStageRectangleAroundContentAndChildren) {
    lib.add(symbol("Dot", {rect(0, 0, 4, 4, kGreen)}));
    Symbol window = symbol("Window", {rect(0, 0, 100, 100, kRed)}, {}, {place("dot", "Dot")});
    // The mask is given in the symbol's own coordinates. Placed at (100, 200) with scale 2, its
    // corner goes to 100 + 2 * 10 = 120 and 200 + 2 * 10 = 220, and its 50 by 40 becomes 100 by
    // 80.
    window.mask = Rect{10, 10, 50, 40};
    lib.add(window);
    Symbol inner = symbol("Inner", {rect(0, 0, 100, 100, kBlue)});
    inner.mask = Rect{0, 0, 100, 100};
    lib.add(inner);
    lib.add(symbol("Room", {rect(0, 0, 1, 1, kGrey)}, {},
                   {place("win", "Window", 100, 200, 0, 2), place("after", "Dot", 0, 0, 1)}));
    ClipPtr room = make("Room");

    DrawList list = buildDrawList(*room);
    // The pair of brackets holds the window's shape and its child. The clip named after comes
    // behind the closing bracket, so the mask does not reach its sibling.
    EXPECT_EQ(kinds(list), "F[FF]F");
    const auto& push = std::get<PushClipItem>(list.items[1]);
    EXPECT_DOUBLE_EQ(push.rect.x, 120);
    EXPECT_DOUBLE_EQ(push.rect.y, 220);
    EXPECT_DOUBLE_EQ(push.rect.w, 100);
    EXPECT_DOUBLE_EQ(push.rect.h, 80);
}

// The inner mask runs from 30 to 130 across and the outer one from 0 to 50. What they share is 30
// to 50, hence x 30 and width 20; downwards the outer height of 50 is the smaller.
TEST_F(DrawListTest, NestedMasksNarrowToTheEnclosingRectangle) {
    Symbol inner = symbol("Inner", {rect(0, 0, 100, 100, kBlue)});
    inner.mask = Rect{0, 0, 100, 100};
    lib.add(inner);
    Symbol outer = symbol("Outer", {}, {}, {place("inner", "Inner", 30, 0)});
    outer.mask = Rect{0, 0, 50, 50};
    lib.add(outer);

    DrawList list = buildDrawList(*make("Outer"));
    ASSERT_EQ(kinds(list), "[[F]]");
    const Rect& r = std::get<PushClipItem>(list.items[1]).rect;
    EXPECT_DOUBLE_EQ(r.x, 30);
    EXPECT_DOUBLE_EQ(r.w, 20);
    EXPECT_DOUBLE_EQ(r.h, 50);
}

TEST_F(DrawListTest, TextOverrideReplacesTheFirstTextOnly) {
    lib.add(symbol("Counter", {}, {text("000", 0, 0, 12, kWhite), text("pts", 40, 0, 12, kWhite)}));
    ClipPtr counter = make("Counter");
    counter->setText("128");

    DrawList list = buildDrawList(*counter);
    ASSERT_EQ(kinds(list), "TT");
    EXPECT_EQ(std::get<TextItem>(list.items[0]).text, "128");
    EXPECT_EQ(std::get<TextItem>(list.items[1]).text, "pts");
}

// The glow group opens before the mask and closes after it, so the mask's rectangle cuts the
// clip's content but not the light around it.
TEST_F(DrawListTest, GlowWrapsTheClipOutsideItsMask) {
    lib.add(symbol("Dot", {rect(0, 0, 4, 4, kGreen)}));
    Symbol lamp = symbol("Lamp", {rect(0, 0, 10, 10, kYellow)}, {}, {place("dot", "Dot")});
    lamp.mask = Rect{0, 0, 10, 10};
    lib.add(lamp);
    lib.add(symbol("Room", {rect(0, 0, 1, 1, kGrey)}, {}, {place("lamp", "Lamp"), place("after", "Dot", 0, 0, 1)}));
    ClipPtr room = make("Room");
    ClipPtr lampClip = room->child("lamp");
    Glow g;
    g.color = kYellow;
    g.alpha = 0.8;
    g.blurX = g.blurY = 12;
    g.strength = 2;
    g.quality = 3;
    lampClip->setGlow(g);
    lampClip->setAlpha(0.5);

    DrawList list = buildDrawList(*room);
    ASSERT_EQ(kinds(list), "F<[FF]>F");
    const Glow& got = std::get<BeginGlowItem>(list.items[1]).glow;
    // The glow's own 0.8 times the clip's 0.5.
    EXPECT_DOUBLE_EQ(got.alpha, 0.4) << "the glow fades with its clip";
    EXPECT_EQ(got.blurX, 12);
    EXPECT_EQ(got.quality, 3);

    lampClip->clearGlow();
    EXPECT_EQ(kinds(buildDrawList(*room)), "F[FF]F") << "an inactive glow makes no group";
}

TEST_F(DrawListTest, ListsCompareEqualUntilSomethingVisibleChanges) {
    lib.add(symbol("Dot", {rect(0, 0, 4, 4, kGreen)}, {text("a", 0, 0, 10, kWhite)}));
    lib.add(symbol("Room", {rect(0, 0, 1, 1, kGrey)}, {}, {place("dot", "Dot")}));
    ClipPtr room = make("Room");
    // Kept for the whole test: first to show that building twice from an unchanged clip gives
    // equal lists, then as the state that each change is held against.
    const DrawList before = buildDrawList(*room);
    EXPECT_EQ(buildDrawList(*room), before);

    const std::vector<std::pair<const char*, std::function<void(Clip&)>>> changes = {
        {"moved", [](Clip& r) { r.child("dot")->setX(0.5); }},
        {"faded", [](Clip& r) { r.child("dot")->setAlpha(0.9); }},
        {"retexted", [](Clip& r) { r.child("dot")->setText("b"); }},
        {"glowing", [](Clip& r) { r.child("dot")->setGlow(Glow{kWhite, 1, 4, 4, 1, 1, false, false}); }},
        {"hidden", [](Clip& r) { r.child("dot")->setVisible(false); }},
    };
    for (const auto& [name, change] : changes) {
        // Starts from an unchanged clip, so one change alone must make the lists differ, even a
        // move by half a unit.
        ClipPtr other = make("Room");
        change(*other);
        EXPECT_FALSE(buildDrawList(*other) == before) << name;
    }
}

TEST(DrawListStage, AStageWithoutRootDrawsNothing) {
    Library lib;
    Scheduler scheduler;
    Stage stage(lib, scheduler);
    EXPECT_TRUE(buildDrawList(stage).empty());
    lib.add(symbol("Dot", {rect(0, 0, 4, 4, kGreen)}));
    stage.setRoot(Clip::create(lib, *lib.find("Dot")));
    EXPECT_EQ(buildDrawList(stage).size(), 1u);
}

}  // namespace
}  // namespace lh
