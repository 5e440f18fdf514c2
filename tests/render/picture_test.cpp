// Pictures drawn by the software renderer (the same pixels run after run), compared with
// reference pictures (see reference.h) and probed pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <tuple>

#include "platform/clip.h"
#include "platform/draw_list.h"
#include "platform/sdl/png.h"
#include "platform/sdl/software_picture.h"
#include "reference.h"
#include "retained.h"
#include "scene.h"

namespace lh::render {
namespace {

using namespace lh::test;
// The largest channel difference that still passes in the test comparing two box colours; the
// comparisons that must be exact pass 0 instead.
constexpr int kTolerance = kPictureTolerance;

// A room with something of everything the renderer draws.
Library galleryLibrary(Color boxColour) {
    Library lib;
    Shape round = rect(40, 40, 180, 110, boxColour);
    round.kind = ShapeKind::RoundRect;
    round.radius = 18;
    Shape ring;
    ring.kind = ShapeKind::Ellipse;
    ring.points = {{330, 95}, {70, 50}};
    ring.style.fill = kGreen;
    ring.style.stroke = kBlue;
    ring.style.strokeWidth = 5;
    ring.frames = {1, 1};
    std::vector<Point> star;
    for (int i = 0; i < 10; ++i) {
        // Radii alternate between 62 and 26 in steps of 36 degrees, beginning straight up: i = 0
        // gives (520, 38), the top tip, and i = 5 gives (520, 126), the notch below the centre.
        double r = i % 2 ? 26 : 62, a = -M_PI / 2 + i * M_PI / 5;
        star.push_back({520 + r * std::cos(a), 100 + r * std::sin(a)});
    }
    // Last in Room's shape list, so its half alpha blends over the shapes already drawn there.
    // Moving it earlier would change the reference picture.
    Shape veil = rect(150, 110, 250, 60, Color{40, 60, 220, 255});
    veil.style.alpha = 0.5;
    lib.add(symbol("Room",
                   {rect(0, 0, 800, 480, kGrey), round, ring, polygon(star, kYellow),
                    line({{620, 40}, {700, 150}, {770, 60}}, kWhite, 6), veil},
                   {text("Left", 40, 200, 28, kWhite, TextAlign::Left, 220),
                    text("Centre", 290, 200, 28, kYellow, TextAlign::Centre, 220),
                    text("Right", 540, 200, 28, kRed, TextAlign::Right, 220)},
                   {place("window", "Window", 40, 270), place("lamp", "Lamp", 330, 300, 1),
                    place("tile", "Tile", 560, 290, 2, 1.5)}));
    // The blue box starts at -30, outside the mask set below, and the text is long enough to meet
    // the mask's right side, so a mask that failed to cut would show.
    Symbol window = symbol("Window", {rect(-30, -30, 300, 300, kBlue)}, {text("Masked text runs out", 10, 60, 30, kWhite)});
    window.mask = Rect{0, 0, 220, 160};
    lib.add(window);
    lib.add(symbol("Lamp", {rect(0, 0, 120, 120, kYellow)}));
    lib.add(symbol("Tile", {rect(0, 0, 80, 80, kRed), line({{0, 0}, {80, 80}}, kWhite, 2)}));
    return lib;
}

// The gallery's clips, kept alive to be changed between frames.
struct GalleryRoom {
    // Must stay declared before room: members are initialised in this order, and room is created
    // from lib. Destruction runs the other way, so the library outlives its clip.
    Library lib = galleryLibrary(kRed);
    ClipPtr room = Clip::create(lib, *lib.find("Room"));
    GalleryRoom();
};

// The lamp's orange glow, and the base for variants: tests take a copy and change a field or two,
// so a step differs from the usual picture in just that.
Glow lampGlow() {
    Glow g;
    g.color = Color{255, 160, 20, 255};
    g.alpha = 1;
    g.blurX = g.blurY = 16;
    g.strength = 2;
    g.quality = 2;
    return g;
}

// Leaves the room in the same state that gallery() draws, but with the clips still there to be
// changed between frames.
GalleryRoom::GalleryRoom() {
    room->child("lamp")->setGlow(lampGlow());
    room->child("tile")->setRotation(20);
    Glow g = lampGlow();
    g.inner = true;
    g.color = kWhite;
    room->child("tile")->setGlow(g);
}

// Builds the library and clips afresh on each call and flattens them into a list, which is used
// after both are gone. boxColour reaches the rounded box alone, so two galleries can differ in a
// single shape.
DrawList gallery(Color boxColour = kRed) {
    Library lib = galleryLibrary(boxColour);
    ClipPtr room = Clip::create(lib, *lib.find("Room"));
    Glow g;
    g.color = Color{255, 160, 20, 255};
    g.alpha = 1;
    g.blurX = g.blurY = 16;
    g.strength = 2;
    g.quality = 2;
    room->child("lamp")->setGlow(g);
    room->child("tile")->setRotation(20);
    g.inner = true;
    g.color = kWhite;
    room->child("tile")->setGlow(g);
    return buildDrawList(*room);
}

TEST(Picture, GalleryLooksLikeItsReference) { expectLooksLikeReference(renderPicture(gallery()), "gallery"); }

// The list is the same as in the full-size test; just the output shrinks, so this checks the
// scaling from stage to picture against a reference of its own.
TEST(Picture, GalleryAtHalfSizeLooksLikeItsReference) {
    expectLooksLikeReference(renderPicture(gallery(), 400, 240), "gallery_half");
}

// A frame drawn over the last one, only where the list changed, is the picture a whole
// redraw makes, for each kind of change in turn; the local changes draw a small part again.
// Shapes filled straight into the picture's pixels must give exactly what SDL gives for them.
TEST(Picture, ShapesFilledIntoThePixelsMatchSdlsOwnDrawing) {
    // The first size maps stage units to pixels one to one. The second scales by 333/800 = 0.416
    // across and 201/480 = 0.419 down, so edges fall between pixels and the two axes differ.
    for (auto [w, h] : {std::pair{800, 480}, std::pair{333, 201}}) {
        SoftwareCanvas sdl(w, h), ours(w, h);
        // Has to come before the draw. It is the one difference between the two canvases: with no
        // pixels to fill into, this one leaves the shapes to SDL.
        sdl.renderer().drawOnto(nullptr);
        sdl.draw(gallery());
        ours.draw(gallery());
        ImageDifference d = compareImages(ours.read(), sdl.read(), 0);
        EXPECT_EQ(d.pixels, 0) << w << "x" << h << ": by up to " << d.largest;
    }
}

// Steps add up on one canvas and are not undone: "lamp shown" needs "lamp hidden" before it, and
// the limits hold for the state the earlier steps left. A step put in the middle can change what
// later ones redraw.
TEST(Picture, DrawingOnlyTheChangesGivesTheWholePicture) {
    GalleryRoom g;
    Clip& room = *g.room;
    ClipPtr lamp = room.child("lamp"), tile = room.child("tile"), window = room.child("window");
    struct Step {
        const char* name;
        std::function<void()> change;
        double mostRedrawn;  // share of the picture drawn again, at most
    };
    Glow green = lampGlow();
    green.color = kGreen;
    std::vector<Step> steps = {
        {"lamp moved", [&] { lamp->setPosition(360, 320); }, 0.5},
        {"tile turned", [&] { tile->setRotation(35); }, 0.3},
        {"window text", [&] { window->setText("Other words"); }, 0.1},
        {"lamp's glow recoloured", [&] { lamp->setGlow(green); }, 0.25},
        {"tile faded", [&] { tile->setAlpha(0.4); }, 0.3},
        {"lamp hidden", [&] { lamp->setVisible(false); }, 0.25},
        {"lamp shown", [&] { lamp->setVisible(true); }, 0.25},
        {"window moved with its mask", [&] { window->setPosition(60, 250); }, 0.3},
        {"tile raised under the lamp", [&] { room.setChildIndex(tile, 0); }, 1},
        {"room scaled", [&] { room.setScale(0.9, 0.9); }, 1},
        {"room's glow", [&] { room.setGlow(green); }, 1},
    };
    RetainedCanvas canvas;
    // With no earlier frame to compare against, the first draw has to be a whole one.
    expectSameAsWhole(canvas, buildDrawList(room), "first frame");
    EXPECT_TRUE(canvas.frame().redrewWhole());
    for (const Step& s : steps) {
        s.change();
        expectSameAsWhole(canvas, buildDrawList(room), s.name);
        // The share becomes a pixel count: on an 800 by 480 canvas, 0.1 for the window's text
        // allows 38,400 pixels.
        EXPECT_LE(canvas.frame().redrawnArea(), s.mostRedrawn * canvas.area()) << s.name;
        // A limit of 1 marks changes that may touch the whole picture, so a whole redraw is
        // accepted for those.
        if (s.mostRedrawn < 1) {
            EXPECT_FALSE(canvas.frame().redrewWhole()) << s.name;
        }
    }
    // A separately built list of the unchanged room, so the canvas has to find the two equal by
    // content.
    DrawList same = buildDrawList(room);
    canvas.draw(same);
    EXPECT_EQ(canvas.frame().redrawnArea(), 0) << "an unchanged list draws nothing again";
}

// One renderer drawing frame after frame, with the outlines of the frames before kept, draws
// each frame exactly as a renderer drawing it first does.
TEST(Picture, ShapesDrawnAgainAfterAChangeLookAsIfDrawnFirst) {
    GalleryRoom g;
    Clip& room = *g.room;
    ClipPtr lamp = room.child("lamp"), tile = room.child("tile");
    Glow green = lampGlow(), wide = lampGlow();
    green.color = kGreen;
    // Copied from the orange glow, so the "wider" step also takes the lamp back from green to
    // orange. blurY stays 16, making the blur uneven.
    wide.blurX = 30;
    // Some steps return to an earlier state, such as the lamp at (330, 300) or the room at scale
    // 1, so outlines kept from older frames can be asked for again.
    std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"first frame", [] {}},
        {"lamp moved", [&] { lamp->setPosition(360, 320); }},
        {"lamp moved back", [&] { lamp->setPosition(330, 300); }},
        {"lamp's glow recoloured", [&] { lamp->setGlow(green); }},
        {"lamp's glow wider", [&] { lamp->setGlow(wide); }},
        {"tile faded", [&] { tile->setAlpha(0.4); }},
        {"tile's glow taken away", [&] { tile->clearGlow(); }},
        {"room scaled", [&] { room.setScale(0.9, 0.9); }},
        {"room as it was", [&] { room.setScale(1, 1); }},
    };
    // Lives outside the loop so that what it keeps carries over from frame to frame; renderPicture
    // gives the picture to compare with from a fresh start.
    SoftwareCanvas canvas(800, 480);
    for (const auto& [name, change] : steps) {
        change();
        DrawList list = buildDrawList(room);
        canvas.draw(list);
        ImageDifference d = compareImages(canvas.read(), renderPicture(list), 0);
        EXPECT_EQ(d.pixels, 0) << name << ": by up to " << d.largest;
    }
}

// Guards the reference tests themselves: a comparison too lenient to notice a recoloured box would
// let real changes pass.
TEST(Picture, ChangingOneShapesColourFailsTheComparison) {
    Image usual = renderPicture(gallery());
    Image changed = renderPicture(gallery(Color{220, 30, 31, 255}));
    EXPECT_EQ(renderPicture(gallery()), usual) << "the software renderer draws the same pixels each time";
    // Red goes from 220 to 200 in the rounded box, which has to exceed the tolerance in more than
    // kAllowedPixels pixels.
    EXPECT_FALSE(compareImages(usual, renderPicture(gallery(Color{200, 30, 30, 255})), kTolerance).matches(kAllowedPixels));
    EXPECT_GT(compareImages(usual, changed, 0).pixels, 0) << "even one step of red shows";
}

// ---- probes: small lists, one pixel checked at a time

DrawList one(DrawItem item) {
    DrawList list;
    list.items.push_back(std::move(item));
    return list;
}

// Corners run round the outline from the top left. Pixels from x up to x + w - 1 are covered, so
// probes near an edge stay a few pixels off it.
FillItem box(double x, double y, double w, double h, Color c, double alpha = 1) {
    return FillItem{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c, alpha};
}

struct Rgb {
    int r, g, b;
};

// Drops the alpha. There is no range check here, so callers keep x and y inside the picture.
Rgb at(const Image& img, int x, int y) {
    const std::uint8_t* p = img.pixel(x, y);
    return {p[0], p[1], p[2]};
}

// Compares channel by channel; the default of 2 leaves room for rounding when colours are blended.
bool near(Rgb a, Rgb b, int tol = 2) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// Coordinates are pixels of the output, not stage units: in a picture 1600 wide, x = 598 shows
// stage x = 299.
struct Probe {
    int x, y;
    Rgb expected;
};

// The default size equals the stage's, so there stage units and pixels agree.
struct ProbeCase {
    const char* name;
    DrawList list;
    std::vector<Probe> probes;
    int width = 800, height = 480;
};

// What a pixel shows where nothing was drawn.
const Rgb kBlack{0, 0, 0};
const Rgb kRedRgb{220, 30, 30};

// Feeds both the single-picture probes and the redraw test at the end, so a case added here at the
// default size is also drawn over the gallery.
std::vector<ProbeCase> probeCases() {
    std::vector<ProbeCase> out;
    out.push_back({"solid box", one(box(100, 100, 200, 100, kRed)), {{200, 150, kRedRgb}, {90, 150, kBlack}, {305, 150, kBlack}}});

    DrawList veil;
    veil.add(box(0, 0, 800, 480, kWhite));
    veil.add(box(100, 100, 100, 100, kRed, 0.5));
    // Half of red over white: (220 + 255) / 2 = 237.5 and (30 + 255) / 2 = 142.5, rounded up.
    out.push_back({"half alpha over white", veil, {{150, 150, {238, 143, 143}}, {50, 50, {255, 255, 255}}}});

    DrawList clipped;
    clipped.add(PushClipItem{{0, 0, 400, 480}});
    clipped.add(box(0, 0, 800, 480, kRed));
    clipped.add(PopClipItem{});
    // Lies outside the clip of x < 400, so it shows only if the pop really ended the clipping.
    clipped.add(box(600, 0, 10, 10, kGreen));
    out.push_back({"clip rectangle", clipped, {{399, 240, kRedRgb}, {401, 240, kBlack}, {605, 5, {30, 180, 60}}}});

    // The box spans 200 to 400 by 100 to 200 on the stage, hence 100 to 200 by 50 to 100 here.
    out.push_back({"stage scaled to half size", one(box(200, 100, 200, 100, kRed)),
                   {{150, 75, kRedRgb}, {90, 40, kBlack}, {210, 75, kBlack}}, 400, 240});
    // Only x doubles: the box covers 400 to 800 across and still 100 to 200 down.
    out.push_back({"stage stretched sideways", one(box(200, 100, 200, 100, kRed)),
                   {{598, 150, kRedRgb}, {802, 150, kBlack}, {598, 98, kBlack}}, 1600, 480});

    // An L turned over: the notch is x from 100 to 250 below y = 150. Filling the bounding box
    // would colour the probe at (150, 250).
    std::vector<Point> ell{{100, 100}, {300, 100}, {300, 300}, {250, 300}, {250, 150}, {100, 150}};
    out.push_back({"concave outline leaves its notch", one(FillItem{ell, kRed, 1}),
                   {{150, 250, kBlack}, {275, 250, kRedRgb}, {150, 125, kRedRgb}}});

    // Width 10 is centred on the line at y = 200, covering 195 to 205: rows 196 and 204 are just
    // inside, 210 is clear of it.
    out.push_back({"stroke covers its width", one(StrokeItem{{{100, 200}, {700, 200}}, false, 10, kWhite, 1}),
                   {{400, 196, {255, 255, 255}}, {400, 204, {255, 255, 255}}, {400, 210, kBlack}}});

    DrawList glow;
    Glow g{Color{0, 255, 0, 255}, 1, 20, 20, 2, 2, false, false};
    // Items between the begin and the end form the group that glows, so the two must be added as a
    // pair.
    glow.add(BeginGlowItem{g});
    glow.add(box(300, 200, 100, 50, kRed));
    glow.add(EndGlowItem{});
    // Checks that the group keeps its own colour and that far pixels stay black; how the glow
    // falls off near the edge is tested in GlowFadesAwayFromTheEdge.
    out.push_back({"outer glow around the group", glow, {{350, 225, kRedRgb}, {600, 100, kBlack}, {120, 400, kBlack}}});

    DrawList knockout;
    g.knockout = true;
    knockout.add(BeginGlowItem{g});
    knockout.add(box(300, 200, 100, 50, kRed));
    knockout.add(EndGlowItem{});
    // The probe is the middle of the box, which would be red if the group itself were still drawn.
    out.push_back({"knockout shows only the glow", knockout, {{350, 225, kBlack}}});

    DrawList hiddenGlow;
    // Zero width and height must mean that nothing shows, not that there is no clip.
    hiddenGlow.add(PushClipItem{{0, 0, 0, 0}});
    hiddenGlow.add(box(0, 0, 800, 480, kRed));
    hiddenGlow.add(PopClipItem{});
    out.push_back({"an empty clip rectangle hides everything", hiddenGlow, {{400, 240, kBlack}}});
    return out;
}

TEST(PictureProbe, PixelsWhereTheyBelong) {
    for (const ProbeCase& c : probeCases()) {
        Image img = renderPicture(c.list, c.width, c.height);
        for (const Probe& p : c.probes) {
            // Keeps at() from reading outside a picture of another size.
            if (p.x >= c.width || p.y >= c.height) continue;
            EXPECT_TRUE(near(at(img, p.x, p.y), p.expected))
                << c.name << " at (" << p.x << "," << p.y << "): " << at(img, p.x, p.y) << " not " << p.expected;
        }
    }
}

// The glow brightens what is near the group and fades with distance; inner glows stay inside.
TEST(PictureProbe, GlowFadesAwayFromTheEdge) {
    DrawList list;
    Glow g{Color{0, 255, 0, 255}, 1, 20, 20, 2, 2, false, false};
    list.add(BeginGlowItem{g});
    list.add(box(300, 200, 100, 50, kRed));
    list.add(EndGlowItem{});
    Image img = renderPicture(list);
    // The box ends at x = 400, so these lie 3, 8 and 30 pixels beyond it. The background is black,
    // so any green there comes from the glow.
    int near1 = at(img, 403, 225).g, near2 = at(img, 408, 225).g, far = at(img, 430, 225).g;
    EXPECT_GT(near1, near2);
    EXPECT_GT(near2, 0);
    EXPECT_EQ(far, 0);

    g.inner = true;
    // Item 0 is the glow's beginning, added first; replacing it keeps the same box and ending.
    list.items[0] = BeginGlowItem{g};
    Image inner = renderPicture(list);
    EXPECT_EQ(at(inner, 403, 225).g, 0) << "an inner glow does not reach outside";
    // Two pixels inside the left edge. The box's red already has 30 of green, so more than that
    // must come from the glow.
    EXPECT_GT(at(inner, 302, 225).g, 30) << "it lights the inside of the edge";
    EXPECT_TRUE(near(at(inner, 350, 225), kRedRgb)) << "and leaves the middle as it was";
}

// Ink columns of a picture row band: where text pixels were drawn.
std::pair<int, int> inkColumns(const Image& img, int y0, int y1) {
    // These starting values survive when no ink is found, giving lo > hi, which a caller can test
    // for. Ink is a red channel above 128, so the text must be light on black; y1 itself is not
    // searched.
    int lo = img.width, hi = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.pixel(x, y)[0] > 128) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

// The text box runs from 200 to 600, so its middle is 400. The sides allow 6 pixels because
// letters need not begin exactly at the box's edge.
TEST(PictureProbe, TextSitsInItsBoxByAlignment) {
    for (TextAlign align : {TextAlign::Left, TextAlign::Centre, TextAlign::Right}) {
        TextItem t;
        t.text = "MMMM";
        t.x = 200;
        t.y = 100;
        t.width = 400;
        t.size = 40;
        t.color = kWhite;
        t.align = align;
        Image img = renderPicture(one(t));
        auto [lo, hi] = inkColumns(img, 100, 160);
        // Stops here when nothing was drawn, since the columns would then mean nothing.
        ASSERT_LT(lo, hi) << "no text drawn";
        if (align == TextAlign::Left) {
            EXPECT_NEAR(lo, 200, 6);
        } else if (align == TextAlign::Right) {
            EXPECT_NEAR(hi, 600, 6);
        } else {
            EXPECT_NEAR((lo + hi) / 2.0, 400, 3);
        }
    }
}

// Doubles the width in two ways, first by the item's scale and then by the output, and compares
// both with the first measurement. Widths are compared, not positions, because x = 100 itself
// moves to 200 in the wider picture.
TEST(PictureProbe, TextScalesWithItsClipAndTheOutput) {
    TextItem t;
    t.text = "MMMM";
    t.x = 100;
    t.y = 100;
    t.size = 20;
    t.color = kWhite;
    auto [lo1, hi1] = inkColumns(renderPicture(one(t)), 100, 140);
    t.scaleX = t.scaleY = 2;
    // The band is twice as tall because the letters are.
    auto [lo2, hi2] = inkColumns(renderPicture(one(t)), 100, 180);
    EXPECT_NEAR(hi2 - lo2, 2 * (hi1 - lo1), 4);
    // Back to 1, so that the doubling below comes from the output alone.
    t.scaleX = t.scaleY = 1;
    auto [lo3, hi3] = inkColumns(renderPicture(one(t), 1600, 480), 100, 180);
    EXPECT_NEAR(hi3 - lo3, 2 * (hi1 - lo1), 4) << "a wider window stretches text sideways";
}

// Text that cannot be drawn must not stop the rest of the list, and the message has to name the
// font file that was looked for.
TEST(PictureProbe, MissingFontDrawsShapesAndSaysSo) {
    DrawList list;
    list.add(box(0, 0, 10, 10, kRed));
    TextItem t;
    t.text = "lost";
    t.color = kWhite;
    list.add(t);
    FontFiles none{"/nonexistent/font.ttf", "/nonexistent/bold.ttf"};
    // The capture has to surround the rendering, where the message is written, and is ended before
    // the checks so their own output is not swallowed.
    testing::internal::CaptureStderr();
    Image img = renderPicture(list, 800, 480, none);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("/nonexistent/font.ttf"), std::string::npos) << said;
    EXPECT_TRUE(near(at(img, 5, 5), kRedRgb));
}

// The probes' small lists drawn over the gallery and back.
TEST(PictureProbe, DrawingOnlyTheChangesGivesTheSamePixels) {
    // One canvas for all cases, so each picture is drawn over what the one before left. Going to a
    // small list checks that the gallery is cleared away; going back checks that it is fully
    // restored.
    RetainedCanvas canvas;
    for (const auto& c : probeCases()) {
        // The canvas keeps one size, so cases with another output size cannot be compared on it.
        if (c.width != 800 || c.height != 480) continue;
        canvas.draw(gallery());
        expectSameAsWhole(canvas, c.list, c.name);
        expectSameAsWhole(canvas, gallery(), std::string("gallery after ") + c.name);
    }
}

}  // namespace
}  // namespace lh::render
