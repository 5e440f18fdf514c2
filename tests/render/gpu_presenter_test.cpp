// The GPU presenter on a real GL driver: Mesa's llvmpipe on a virtual X server (Xvfb, started
// here). Known frames are drawn through it and through the processor presenter the window uses
// where no graphics card is, and the pictures are compared; the GPU's frames drawn only where
// they changed are compared with its frames drawn whole. Skipped, saying why, where Xvfb or GL
// cannot be had.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/sdl/sdl_app.h"
#include "process.h"
#include "scene.h"
#include "tests/support/scratch.h"

namespace lh {
namespace {

namespace fs = std::filesystem;
using namespace lh::test;

// GL and the processor place a shape's one-pixel soft rim a little differently along a long
// slanted edge (a line, a star's points): there a pixel may differ a lot from the one at its
// place, but a neighbour holds its colour. A shape missing, misplaced or of another colour
// differs over its whole inside, where no neighbour does.
// Measured on llvmpipe: about 1,300 pixels of this room are off by more than the tolerance at
// their place, and at most 14 have no neighbour within it.
constexpr int kTolerance = 48;
constexpr long kMostApart = 800 * 480 / 100;
constexpr long kMostUnmatched = 30;

bool near(const std::uint8_t* a, const std::uint8_t* b) {
    for (int c = 0; c < 4; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > kTolerance) return false;
    return true;
}

// The pixels of `a` whose colour is found neither at their place in `b` nor at one of the
// eight pixels round it, within the tolerance.
long unmatchedPixels(const render::Image& a, const render::Image& b) {
    if (a.width != b.width || a.height != b.height) return static_cast<long>(a.width) * a.height + 1;
    long count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    int bx = x + dx, by = y + dy;
                    found = bx >= 0 && by >= 0 && bx < b.width && by < b.height && near(a.pixel(x, y), b.pixel(bx, by));
                }
            if (!found) ++count;
        }
    return count;
}
// Drawn only where it changed, the GPU's frame is its whole redraw but for a text copy cut at
// a rectangle's edge (see retained.h).
constexpr long kRetainedEdgePixels = 60;

std::string slurp(const fs::path& file) {
    std::ifstream f(file);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class Display {
public:
    Display() {
        std::optional<fs::path> xvfb = onPath("Xvfb");
        if (!xvfb) {
            why_ = "Xvfb is not installed (bash scripts/deps.sh test installs it); the GPU presenter is not tested on GL";
            return;
        }
        dir_ = ScratchRoot::path() / ("lh_gpu_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        name_ = startXvfb(*xvfb, "1024x768x24", dir_ / "xvfb.log", server_);
        if (name_.empty()) why_ = "Xvfb did not start: " + slurp(dir_ / "xvfb.log");
    }
    ~Display() {
        server_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    const std::string& name() const { return name_; }
    const std::string& whyNot() const { return why_; }

private:
    fs::path dir_;
    std::unique_ptr<Process> server_;
    std::string name_, why_;
};

// A room with what the renderer draws: opaque and translucent shapes, a polygon, lines, text,
// a glow, and a panel as large as a close-up's that covers most of it when shown.
Library roomLibrary() {
    Library lib;
    lib.add(symbol("Box", {rect(0, 0, 80, 50, kRed)}, {text("Box", 8, 10, 18, kWhite)}));
    lib.add(symbol("Star", {polygon({{30, 0}, {38, 22}, {60, 22}, {42, 36}, {50, 60}, {30, 45}, {10, 60}, {18, 36},
                                     {0, 22}, {22, 22}},
                                    kYellow)}));
    lib.add(symbol("Panel", {rect(0, 0, 640, 400, kBlue)}, {text("A close look", 40, 30, 28, kWhite, TextAlign::Left, 400)}));
    Shape veil = rect(0, 0, 300, 120, kGreen);
    veil.style.alpha = 0.5;
    lib.add(symbol("Room",
                   {rect(0, 0, 800, 480, kGrey), veil, line({{20, 460}, {400, 300}, {780, 470}}, kWhite, 3)},
                   {text("Lanterns: 3", 560, 20, 22, kYellow, TextAlign::Right, 220)},
                   {place("box", "Box", 120, 200, 1), place("star", "Star", 420, 150, 2, 1.5),
                    place("panel", "Panel", 80, 40, 3)}));
    return lib;
}

// One window on the display, with a stage of its own showing the room.
struct Window {
    Window(const Library& lib, bool gpu, bool onlyChanges)
        : stage(lib, scheduler) {
        stage.setRoot(Clip::create(lib, *lib.find("Room")));
        stage.root()->child("panel")->setVisible(false);
        SdlAppOptions o;
        o.drawing.supersample = Supersample::Off;
        o.drawing.softwareWhereGlIsSoftware = !gpu;
        o.drawing.drawOnlyChanges = onlyChanges;
        o.paceAmbientMotion = false;
        app = std::make_unique<SdlApp>(stage, scheduler, events, o);
    }
    std::string driver() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(app->sdlRenderer(), &info);
        return info.name ? info.name : "";
    }
    bool onGl() const { return driver().rfind("opengl", 0) == 0; }
    std::string noGl() const {
        return "no GL renderer on the virtual display (SDL chose \"" + driver() +
               "\"; bash scripts/deps.sh test installs Mesa's libgl1-mesa-dri): the GPU presenter is not tested on GL";
    }
    render::Image frame() {
        app->step(0);
        return app->presenter().lastFrame();
    }
    ClipPtr at(const std::string& name) { return stage.root()->child(name); }

    Scheduler scheduler;
    Stage stage;
    SdlAppEvents events;
    std::unique_ptr<SdlApp> app;
};

class GpuPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        static Display display;
        if (!display.whyNot().empty()) GTEST_SKIP() << display.whyNot();
        setenv("DISPLAY", display.name().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    Library lib = roomLibrary();
};

// Frames that change a part, most of the window (the close-up's panel), and back again.
const std::vector<std::pair<const char*, std::function<void(Window&)>>>& changes() {
    static const std::vector<std::pair<const char*, std::function<void(Window&)>>> all = {
        {"the first frame", [](Window&) {}},
        {"a box moved", [](Window& w) { w.at("box")->setX(160); }},
        {"a text changed", [](Window& w) { w.at("box")->setText("Lid"); }},
        {"a glow", [](Window& w) {
             Glow g;
             g.color = kYellow;
             g.alpha = 1;
             g.blurX = g.blurY = 10;
             g.strength = 2;
             g.quality = 2;
             w.at("star")->setGlow(g);
         }},
        {"the star turned and faded", [](Window& w) {
             w.at("star")->setRotation(20);
             w.at("star")->setAlpha(0.6);
         }},
        {"the close-up's panel over most of the room", [](Window& w) { w.at("panel")->setVisible(true); }},
        {"the close-up's text", [](Window& w) { w.at("panel")->setText("Closer"); }},
        {"the room again", [](Window& w) { w.at("panel")->setVisible(false); }},
        {"the room with a change", [](Window& w) { w.at("box")->setY(260); }},
    };
    return all;
}

TEST_F(GpuPresenterTest, KnownFramesThroughGlMatchTheProcessorsPictures) {
    Window gpu(lib, true, true), whole(lib, true, false), processor(lib, false, true);
    if (!gpu.onGl()) GTEST_SKIP() << gpu.noGl();
    ASSERT_FALSE(gpu.app->drawsOnWindowPixels());
    ASSERT_TRUE(processor.app->drawsOnWindowPixels()) << "under Xvfb the window draws on the processor";
    long partial = 0;
    for (const auto& [what, change] : changes()) {
        SCOPED_TRACE(what);
        for (Window* w : {&gpu, &whole, &processor}) change(*w);
        render::Image kept = gpu.frame(), redrawn = whole.frame(), cpu = processor.frame();
        ASSERT_EQ(kept.width, 800);
        ASSERT_EQ(kept.height, 480);
        partial += gpu.app->retainedFrame()->redrewWhole() ? 0 : 1;

        render::ImageDifference self = render::compareImages(kept, redrawn, 0);
        EXPECT_LE(self.pixels, kRetainedEdgePixels)
            << "drawn only where it changed, " << self.pixels << " pixels differ from the whole redraw, by up to "
            << self.largest;
        long unmatched = unmatchedPixels(kept, cpu);
        long apart = render::compareImages(kept, cpu, kTolerance).pixels;
        std::printf("%s: %ld pixels off by more than %d at their place, %ld with no neighbour within it; "
                    "against the whole redraw %ld\n",
                    what, apart, kTolerance, unmatched, self.pixels);
        EXPECT_LE(apart, kMostApart) << "of the GPU's pixels, " << apart << " differ from the processor's";
        EXPECT_LE(unmatched, kMostUnmatched) << "of the GPU's pixels, " << unmatched
                                             << " have no pixel of the processor's picture near them";
    }
    EXPECT_GE(partial, 4) << "most changes drew only their part of the window";
}

// A picture that is wrong is told apart: a box left out of the GPU's frame (80 by 50 pixels)
// is unmatched over its inside (its text aside).
TEST_F(GpuPresenterTest, AMissingShapeIsNotWithinTheEdgeTolerance) {
    Window gpu(lib, true, true), processor(lib, false, true);
    if (!gpu.onGl()) GTEST_SKIP() << gpu.noGl();
    gpu.at("box")->setVisible(false);
    EXPECT_GT(unmatchedPixels(gpu.frame(), processor.frame()), 70 * 40);
}

}  // namespace
}  // namespace lh
