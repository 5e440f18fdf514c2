// The window loop on SDL's dummy video driver: events are pushed into SDL's queue as the
// system would deliver them, and one round of the loop handles them.
#include "platform/sdl/sdl_app.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "platform/simulated_ads.h"
#include "scene.h"

namespace lh {
namespace {

using namespace lh::test;

class FakeNetwork : public NetworkInfo {
public:
    bool supported() const override { return true; }
    std::vector<NetworkInterfaceInfo> interfaces() const override { return {{"lo", false}, {"eth0", up}}; }
    bool up = true;
};

class SdlAppTest : public ::testing::Test {
protected:
    SdlAppTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        lib.add(symbol("Button", {rect(0, 0, 50, 50, kRed)}));
        // "low" sits on the stage's bottom edge, where a bottom banner goes.
        lib.add(symbol("Room", {rect(0, 0, 800, 480, kGrey)}, {},
                       {place("button", "Button", 100, 100), place("low", "Button", 350, 430)}));
        stage.setRoot(Clip::create(lib, *lib.find("Room")));
        button()->on(PointerEvent::Press, "test", [this] { presses.push_back(stage.pointer()); });
        button()->setButtonMode(true);
    }
    ClipPtr button() { return stage.root()->child("button"); }
    // gpu: the GPU presenter whatever the driver (on the dummy driver, through SDL's software
    // renderer and its target textures), rather than the processor's on the window's pixels.
    std::unique_ptr<SdlApp> open(int w = 800, int h = 480, Supersample supersample = Supersample::Auto, bool gpu = false) {
        SdlAppOptions o;
        o.drawing.supersample = supersample;
        o.drawing.softwareWhereGlIsSoftware = !gpu;
        o.width = w;
        o.height = h;
        o.networkPollMs = 1;
        return std::make_unique<SdlApp>(stage, scheduler, events, o);
    }
    // A banner across the bottom, loaded and on show.
    std::shared_ptr<ads::BannerView> bottomBanner(SimulatedAds& ads) {
        auto banner = ads.createBannerView();
        banner->setAdaptiveSize();
        banner->setPlacement(ads::HAlign::Centre, ads::VAlign::Bottom);
        banner->load({});
        banner->show();
        scheduler.advance(0);
        return banner;
    }
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void click(SdlApp& app, int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(app.window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = x;
        e.button.y = y;
        push(e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        push(e);
    }
    void mouseButton(SdlApp& app, Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(app.window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = k;
        push(e);
    }
    void windowEvent(SdlApp& app, SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(app.window());
        e.window.event = static_cast<Uint8>(id);
        push(e);
    }

    Library lib;
    Scheduler scheduler;
    Stage stage{lib, scheduler};
    SdlAppEvents events;
    std::vector<Point> presses;
};

TEST_F(SdlAppTest, ClicksArriveInStageCoordinatesOfAScaledWindow) {
    auto app = open(1600, 960);
    click(*app, 250, 250);  // stage (125, 125): on the button
    click(*app, 150, 150);  // stage (75, 75): beside it
    app->step(0);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_DOUBLE_EQ(presses[0].x, 125);
    EXPECT_DOUBLE_EQ(presses[0].y, 125);
    EXPECT_FALSE(stage.pointerIsDown()) << "the release reached the stage too";
}

// In a window wider than the stage's shape the stage is centred, with bars beside it.
TEST_F(SdlAppTest, ClicksFollowTheStageCentredInAWideWindow) {
    auto app = open(1600, 480);
    click(*app, 525, 125);  // stage (125, 125): on the button
    click(*app, 125, 125);  // where a stretched stage would have had the button: the bar
    app->step(0);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_DOUBLE_EQ(presses[0].x, 125);
    EXPECT_DOUBLE_EQ(presses[0].y, 125);
}

TEST_F(SdlAppTest, DeviceKeysGoToTheGame) {
    auto app = open();
    std::vector<DeviceKey> keys;
    events.onKey([&](KeyPress& k) {
        keys.push_back(k.key);
        k.suppressDefault();
    });
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_F1, SDLK_MENU, SDLK_F3, SDLK_AC_SEARCH, SDLK_a})
        key(k);
    EXPECT_TRUE(app->step(0));
    using K = DeviceKey;
    EXPECT_EQ(keys, (std::vector<K>{K::Back, K::Back, K::Back, K::Menu, K::Menu, K::Search, K::Search}));
}

TEST_F(SdlAppTest, AnUnhandledBackKeyClosesLikeOnThePhone) {
    auto app = open();
    int saves = 0;
    app->onCloseRequest([&] { ++saves; });
    key(SDLK_ESCAPE);
    EXPECT_FALSE(app->step(0));
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(app->finished());
}

TEST_F(SdlAppTest, ClosingTheWindowLetsTheGameSaveFirst) {
    auto app = open();
    int saves = 0;
    app->onCloseRequest([&] { ++saves; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    push(quit);
    EXPECT_FALSE(app->step(0));
    EXPECT_EQ(saves, 1) << "asked once, saved once";
}

TEST_F(SdlAppTest, TheLoopEndsWhenTheGameExits) {
    auto app = open();
    EXPECT_TRUE(app->step(0));
    events.exit();
    EXPECT_FALSE(app->step(0));
}

// The desktop game opens its window while its art is still read: the window waits for its
// stage with the player's input kept, and the game's clock starts with the stage, not before.
TEST_F(SdlAppTest, AWindowOpenedBeforeItsStageKeepsTheInputAndStartsTheClockWithTheStage) {
    SdlAppOptions o;
    SdlApp app(scheduler, events, o);
    EXPECT_THROW(app.step(0), std::logic_error) << "a round needs a stage to show";
    click(app, 125, 125);  // on the button
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    const std::int64_t start = scheduler.now();
    app.setStage(stage);
    EXPECT_TRUE(app.step(0));
    EXPECT_EQ(presses.size(), 1u) << "the click made while the stage was not there reached it";
    EXPECT_LT(scheduler.now() - start, 80) << "the wait for the stage was played as game time";
    EXPECT_EQ(app.framesPresented(), 1u) << "the stage was drawn at once";
}

TEST_F(SdlAppTest, FocusAndMinimisingDeactivateAndActivate) {
    auto app = open();
    std::string seen;
    events.onActivate([&] { seen += "A"; });
    events.onStageActivate([&] { seen += "S"; });
    events.onDeactivate([&] { seen += "D"; });
    windowEvent(*app, SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(*app, SDL_WINDOWEVENT_MINIMIZED);
    app->step(0);
    windowEvent(*app, SDL_WINDOWEVENT_RESTORED);
    windowEvent(*app, SDL_WINDOWEVENT_FOCUS_GAINED);
    app->step(0);
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    push(e);
    app->step(0);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    push(e);
    app->step(0);
    EXPECT_EQ(seen, "ADASDAS") << "launched, then away and back twice";
}

// Another window takes the focus while the button is held on the stage (an item being
// dragged): the press ends as a release outside the window ends it, and the next click is a
// whole click, not the release of the old press. A late release of the old press is ignored.
TEST_F(SdlAppTest, LosingTheFocusWhileThePointerIsDownReleasesIt) {
    auto app = open();
    std::vector<Point> releases;
    int taps = 0;
    stage.onRelease("test", [&] { releases.push_back(stage.pointer()); });
    button()->on(PointerEvent::Tap, "test", [&] { ++taps; });
    for (SDL_WindowEventID away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        SCOPED_TRACE(away == SDL_WINDOWEVENT_FOCUS_LOST ? "focus lost" : "minimised");
        presses.clear();
        releases.clear();
        taps = 0;
        mouseButton(*app, SDL_MOUSEBUTTONDOWN, 125, 125);
        app->step(0);
        ASSERT_TRUE(stage.pointerIsDown());
        windowEvent(*app, away);
        app->step(0);
        EXPECT_FALSE(stage.pointerIsDown());
        ASSERT_EQ(releases.size(), 1u);
        EXPECT_FALSE((Rect{0, 0, Stage::kWidth, Stage::kHeight}.contains(releases[0]))) << "released off the stage";
        EXPECT_EQ(taps, 0) << "a press cut short is no tap";

        mouseButton(*app, SDL_MOUSEBUTTONUP, 125, 125);  // the old press's release, after all
        windowEvent(*app, SDL_WINDOWEVENT_RESTORED);
        windowEvent(*app, SDL_WINDOWEVENT_FOCUS_GAINED);
        app->step(0);
        EXPECT_EQ(releases.size(), 1u) << "nothing was down to release";
        click(*app, 125, 125);
        app->step(0);
        EXPECT_EQ(presses.size(), 2u) << "the next click presses";
        EXPECT_EQ(taps, 1) << "and taps";
        EXPECT_FALSE(stage.pointerIsDown());
    }
}

TEST_F(SdlAppTest, DrawsOnlyWhenWhatIsShownChanges) {
    auto app = open();
    app->step(0);
    EXPECT_EQ(app->framesPresented(), 1u);
    app->step(0);
    stage.touch();  // activity without a visible change
    app->step(0);
    EXPECT_EQ(app->framesPresented(), 1u);
    button()->setX(101);
    stage.touch();
    app->step(0);
    EXPECT_EQ(app->framesPresented(), 2u);
    windowEvent(*app, SDL_WINDOWEVENT_EXPOSED);
    app->step(0);
    EXPECT_EQ(app->framesPresented(), 3u) << "an exposed window is drawn again";
}

// Drawn by the GPU presenter at twice the size and halved, the stage still fills the window
// exactly: the button (stage 100..150) lands on the same window pixels either way.
TEST_F(SdlAppTest, SupersampledFramesFillTheWindowLikeDirectOnes) {
    auto pixelsOf = [&](Supersample mode, bool* supersampled) {
        auto app = open(400, 240, mode, true);
        app->step(0);
        *supersampled = app->supersampled();
        std::vector<std::uint8_t> rgba(400 * 240 * 4);
        EXPECT_EQ(SDL_RenderReadPixels(app->sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), 400 * 4), 0)
            << SDL_GetError();
        return rgba;
    };
    bool direct = true, twice = false;
    std::vector<std::uint8_t> plain = pixelsOf(Supersample::Off, &direct);
    std::vector<std::uint8_t> smooth = pixelsOf(Supersample::On, &twice);
    EXPECT_FALSE(direct);
    EXPECT_TRUE(twice);
    bool autoMode = true;
    pixelsOf(Supersample::Auto, &autoMode);
    EXPECT_FALSE(autoMode) << "the software renderer draws at the window's size";
    EXPECT_TRUE(open()->drawsWithProcessor());
    auto processor = open(400, 240, Supersample::On);
    processor->step(0);
    EXPECT_FALSE(processor->supersampled()) << "the processor presenter draws at the window's size";
    auto red = [](const std::vector<std::uint8_t>& px, int x, int y) { return px[(y * 400 + x) * 4]; };
    for (int at : {52, 60, 73}) {
        EXPECT_EQ(red(smooth, at, at), kRed.r) << "inside the button at " << at;
        EXPECT_EQ(red(plain, at, at), kRed.r);
    }
    for (int at : {46, 79}) {
        EXPECT_EQ(red(smooth, at, at), kGrey.r) << "beside the button at " << at;
        EXPECT_EQ(red(plain, at, at), kGrey.r);
    }
}

TEST_F(SdlAppTest, AdvertsOverTheStageTakeThePointer) {
    auto app = open();
    SimulatedAdsSettings s;
    s.loadDelayMs = 0;
    s.interstitialSeconds = 0;
    SimulatedAds ads(scheduler, s);
    app->setOverlay(&ads);
    auto advert = ads.createInterstitial();
    advert->load({});
    scheduler.advance(0);
    advert->show();
    app->step(0);
    std::uint64_t shownWithAdvert = app->framesPresented();
    click(*app, 125, 125);
    app->step(0);
    EXPECT_TRUE(presses.empty()) << "the advert covers the button";

    Point c = ads.closeButton().centre();
    click(*app, static_cast<int>(c.x), static_cast<int>(c.y));
    app->step(0);
    EXPECT_EQ(ads.fullScreen(), SimulatedAds::FullScreen::None);
    EXPECT_GT(app->framesPresented(), shownWithAdvert) << "the closed advert is drawn away";
    click(*app, 125, 125);
    app->step(0);
    EXPECT_EQ(presses.size(), 1u);
}

// A banner at the bottom keeps its strip free: the stage shrinks above it, its shape kept
// and centred, and a control at the stage's bottom edge is drawn and pressed above the
// banner, while a press on the banner is the banner's. The bars beside the stage stay empty.
TEST_F(SdlAppTest, ABannerKeepsItsStripAndTheStageAboveItAnswers) {
    ClipPtr low = stage.root()->child("low");
    int lowPresses = 0;
    low->on(PointerEvent::Press, "test", [&] { ++lowPresses; });
    auto app = open();
    SimulatedAdsSettings s;
    s.loadDelayMs = 0;
    SimulatedAds ads(scheduler, s);
    app->setOverlay(&ads);
    auto banner = bottomBanner(ads);
    app->step(0);
    ASSERT_EQ(ads.bannersOnShow(), 1);
    Rect r = app->layout().stage;
    EXPECT_EQ(r.bottom(), 430) << "the stage ends where the banner begins";
    EXPECT_NEAR(r.w / r.h, 800.0 / 480.0, 0.01);

    Point lowAt = app->layout().fromStage({375, 455});
    click(*app, static_cast<int>(lowAt.x), static_cast<int>(lowAt.y));
    click(*app, 400, 470);  // on the banner
    click(*app, 10, 200);   // on the bar left of the stage
    app->step(0);
    EXPECT_EQ(lowPresses, 1) << "the control at the stage's bottom answers above the banner";
    EXPECT_TRUE(presses.empty());
    EXPECT_FALSE(stage.pointerIsDown());

    std::vector<std::uint8_t> rgba(800 * 480 * 4);
    ASSERT_EQ(SDL_RenderReadPixels(app->sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), 800 * 4), 0);
    auto red = [&](Point p) { return rgba[(static_cast<int>(p.y) * 800 + static_cast<int>(p.x)) * 4]; };
    EXPECT_EQ(red(lowAt), kRed.r) << "the control is drawn where it is pressed";
    EXPECT_EQ(red({400, 470}), 32) << "the banner's own colour";
    EXPECT_EQ(red({10, 200}), 0) << "the bar is empty";
    EXPECT_EQ(red(app->layout().fromStage({400, 300})), kGrey.r) << "the stage's background";
}

// With the network gone no banner is drawn (nothing could have come to show), its strip left
// empty so the stage does not jump; it is back with the network.
TEST_F(SdlAppTest, NoBannerIsDrawnWhileTheNetworkIsGone) {
    auto app = open();
    SimulatedAdsSettings s;
    s.loadDelayMs = 0;
    SimulatedAds ads(scheduler, s);
    app->setOverlay(&ads);
    FakeNetwork net;
    app->watchNetwork(&net);
    auto banner = bottomBanner(ads);
    auto bannerRed = [&] {
        app->step(0);
        std::vector<std::uint8_t> rgba(800 * 480 * 4);
        EXPECT_EQ(SDL_RenderReadPixels(app->sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), 800 * 4), 0);
        return rgba[(470 * 800 + 400) * 4];
    };
    EXPECT_EQ(bannerRed(), 32) << "the banner's own colour";
    EXPECT_EQ(ads.bannersOnShow(), 1);
    net.up = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_NE(bannerRed(), 32) << "a banner drawn with the network gone";
    EXPECT_EQ(ads.bannersOnShow(), 0);
    EXPECT_EQ(app->layout().stage.bottom(), 430) << "the strip stays free";
    net.up = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(bannerRed(), 32) << "back with the network";
}

TEST_F(SdlAppTest, TheClockFollowsRealTimeAndNetworkChangesAreReported) {
    auto app = open();
    FakeNetwork net;
    app->watchNetwork(&net);
    int changes = 0;
    events.onNetworkChange([&] { ++changes; });
    std::int64_t start = scheduler.now();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    app->step(0);
    EXPECT_GE(scheduler.now() - start, 60);
    scheduler.after(100, [] {});
    EXPECT_LE(app->msUntilDue(), 100) << "it wakes for the next timer";
    EXPECT_GT(app->msUntilDue(), 50);
    EXPECT_EQ(changes, 0);
    net.up = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    app->step(0);
    EXPECT_EQ(changes, 1);
}

// The loop sleeps until something is due: a timer, or a frame in which something moves on
// its own. Ambient loops keep their speed but change every other frame, slow down and then
// stand still without input, and stand still under a dialog; input sets them going again.
// The behaviour clock is not paced: a playing clip with an action or a tween wakes every frame.
TEST_F(SdlAppTest, TheLoopSleepsUntilSomethingIsDue) {
    Symbol flame = symbol("Flame", {rect(0, 0, 10, 10, kYellow, {1, 1}), rect(0, 0, 10, 12, kYellow, {2, 3})});
    flame.frameCount = 3;
    flame.autoplay = true;
    lib.add(flame);
    lib.add(symbol("Hall", {rect(0, 0, 800, 480, kGrey)}, {}, {place("flame", "Flame", 10, 10)}));
    constexpr int kFrame = 1000 / Scheduler::kFramesPerSecond + 1;
    constexpr int kLongSleep = 900;  // the longest sleep (a second), less the time since the round began
    auto app = open();
    app->step(0);
    EXPECT_GT(app->msUntilDue(), kLongSleep) << "nothing moves and nothing waits: the longest sleep";

    stage.setRoot(Clip::create(lib, *lib.find("Hall")));
    ClipPtr f = stage.root()->child("flame");
    ASSERT_TRUE(f->isPlaying());
    EXPECT_LE(app->msUntilDue(), 2 * kFrame);
    int before = f->currentFrame();
    scheduler.advance(2000);  // 60 frames: 30 changes of two frames each, a whole number of loops
    EXPECT_EQ(f->currentFrame(), before) << "paced, a loop keeps its speed";
    int changes = 0;
    for (int i = 0; i < 30; ++i) {
        std::uint64_t v = f->version();
        scheduler.advance(Scheduler::frameTime(scheduler.frameCount() + 1) - scheduler.now());
        changes += f->version() != v;
    }
    EXPECT_EQ(changes, 15) << "but changes in every other frame only";

    bool dialog = true;
    stage.pauseAmbientWhile([&] { return dialog; });
    EXPECT_GT(app->msUntilDue(), kLongSleep) << "under a dialog";
    scheduler.advance(500);
    EXPECT_EQ(f->currentFrame(), before);
    dialog = false;

    scheduler.advance(30000);
    int stopped = f->currentFrame();
    EXPECT_GT(app->msUntilDue(), kLongSleep) << "still after a while without input";
    scheduler.advance(1000);
    EXPECT_EQ(f->currentFrame(), stopped);
    stage.pointerMove({5, 5});
    EXPECT_LE(app->msUntilDue(), 2 * kFrame) << "input sets it going again";

    f->setActionAt(3, [] {});  // now the game waits on its frames
    EXPECT_LE(app->msUntilDue(), kFrame);
    scheduler.advance(Scheduler::frameTime(scheduler.frameCount() + 1) - scheduler.now());
    EXPECT_NE(f->currentFrame(), stopped) << "a clip with an action plays every frame, paced or not";
}

// Every kind of change a clip can make to the picture: after it the next round draws and
// presents a different picture; a round after nothing builds no frame at all.
class ChangeTrackingTest : public SdlAppTest {
protected:
    ChangeTrackingTest() {
        Symbol sign = symbol("Sign", {rect(0, 0, 60, 40, kBlue, {1, 1}), rect(0, 0, 60, 40, kYellow, {2, 2})},
                             {text("A", 0, 0, 30, kWhite)});
        sign.frameCount = 2;
        lib.add(sign);
        Symbol holder = symbol("Holder", {}, {}, {place("badge", "Button", 0, 0)});
        holder.frameCount = 2;
        holder.placements[0].frames = {2, 2};
        lib.add(holder);
        lib.add(symbol("Scene", {rect(0, 0, 800, 480, kGrey)}, {},
                       {place("sign", "Sign", 300, 100, 1), place("holder", "Holder", 500, 300, 2),
                        place("cover", "Button", 320, 110, 3)}));
        stage.setRoot(Clip::create(lib, *lib.find("Scene")));
    }
    ClipPtr at(const std::string& name) { return stage.root()->child(name); }
    std::vector<std::uint8_t> pixels(SdlApp& app) {
        std::vector<std::uint8_t> rgba(800 * 480 * 4);
        EXPECT_EQ(SDL_RenderReadPixels(app.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), 800 * 4), 0);
        return rgba;
    }
};

TEST_F(ChangeTrackingTest, EveryChangeIsDrawnAndNothingElseIs) {
    struct Case {
        const char* what;
        std::function<void()> before;  // set-up, drawn before the change
        std::function<void()> change;
    };
    auto none = [] {};
    Glow glow;
    glow.alpha = 1;
    glow.strength = 2;
    glow.blurX = glow.blurY = 8;
    glow.color = kYellow;
    const std::vector<Case> cases = {
        {"frame", none, [this] { at("sign")->gotoAndStop(2); }},
        {"position", none, [this] { at("sign")->setX(310); }},
        {"scale", none, [this] { at("sign")->setScale(1.5, 1.5); }},
        {"rotation", none, [this] { at("sign")->setRotation(30); }},
        {"visibility", none, [this] { at("sign")->setVisible(false); }},
        {"alpha", none, [this] { at("sign")->setAlpha(0.5); }},
        {"glow", none, [this, glow] { at("sign")->setGlow(glow); }},
        {"glow cleared", [this, glow] { at("sign")->setGlow(glow); }, [this] { at("sign")->clearGlow(); }},
        {"text", none, [this] { at("sign")->setText("W"); }},
        {"child added", none, [this] { at("holder")->gotoAndStop(2); }},
        {"child removed", [this] { at("holder")->gotoAndStop(2); }, [this] { at("holder")->gotoAndStop(1); }},
        {"restacked", none, [this] { stage.root()->raiseToTop(at("sign")); }},
        {"a playing clip", none, [this] {
             at("sign")->play();
             stage.frame();
             at("sign")->stop();  // one step on, then still (the loop's own clock must not move it further)
         }},
        {"a tween", none, [this] {
             stage.tweens().to(at("sign"), TweenProperty::Y, 200, 60, Ease::Linear);
             scheduler.advance(100);  // arrived
         }},
        {"a timer", none, [this] {
             scheduler.after(5, [this] { at("sign")->setText("T"); });
             scheduler.advance(10);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage.setRoot(Clip::create(lib, *lib.find("Scene")));
        int built = 0;
        auto app = open();
        app->setFrameBuilder([&] {
            ++built;
            return buildDrawList(stage);
        });
        c.before();
        app->step(0);
        std::vector<std::uint8_t> was = pixels(*app);
        std::uint64_t presented = app->framesPresented();
        app->step(0);
        EXPECT_EQ(app->framesPresented(), presented) << "nothing changed";
        int builtBefore = built;
        app->step(0);
        EXPECT_EQ(built, builtBefore) << "a round after nothing builds no frame";

        c.change();
        app->step(0);
        EXPECT_EQ(app->framesPresented(), presented + 1);
        EXPECT_NE(pixels(*app), was) << "the picture changed";
        builtBefore = built;
        app->step(0);
        EXPECT_EQ(built, builtBefore) << "and then rests";
    }
}

// The input look changes the pointer, not the picture: the frame is looked at again
// (so the cursor follows) but nothing new is presented.
TEST_F(ChangeTrackingTest, TheInputLookCountsAsAChangeWithoutANewPicture) {
    auto app = open();
    app->step(0);
    std::uint64_t activity = stage.activity(), presented = app->framesPresented();
    at("cover")->setButtonMode(true);
    EXPECT_NE(stage.activity(), activity);
    activity = stage.activity();
    at("cover")->setInputEnabled(false);
    EXPECT_NE(stage.activity(), activity);
    app->step(0);
    EXPECT_EQ(app->framesPresented(), presented);
}

// Setting what a clip already has, or a frame listener that changes nothing, is no change.
TEST_F(ChangeTrackingTest, SettingTheSameValueIsNoChange) {
    auto app = open();
    stage.onFrame("idle", [this] {
        at("sign")->setPosition(300, 100);
        at("sign")->setVisible(true);
        at("sign")->setAlpha(1);
        at("sign")->setText("A");
    });
    app->step(0);
    at("sign")->setText("A");  // the first assignment of a text counts once
    app->step(0);
    std::uint64_t activity = stage.activity(), presented = app->framesPresented();
    scheduler.advance(1000);
    EXPECT_EQ(stage.activity(), activity);
    app->step(0);
    EXPECT_EQ(app->framesPresented(), presented);
}

// On the software renderer the window's own pixels keep the last frame: a small change is
// copied there and sent to the display alone, and after a run of such changes the window
// holds the picture a new window draws whole.
TEST_F(ChangeTrackingTest, OnTheWindowsOwnPixelsOnlyChangesAreSentAndThePictureIsWhole) {
    auto app = open();
    ASSERT_TRUE(app->drawsOnWindowPixels()) << "the dummy driver's renderer is the software one";
    app->step(0);
    const std::vector<std::function<void()>> changes = {
        [this] { at("sign")->setX(340); },
        [this] { at("sign")->setText("W"); },
        [this] { at("sign")->gotoAndStop(2); },
        [this] { at("holder")->gotoAndStop(2); },
        [this] {  // two rectangles apart in one frame
            at("sign")->setText("M");
            at("holder")->gotoAndStop(1);
        },
        [this] { at("cover")->setVisible(false); },
        [this] { at("sign")->setY(60); },
    };
    for (const auto& change : changes) {
        change();
        app->step(0);
        ASSERT_FALSE(app->retainedFrame()->redrewWhole());
        EXPECT_LT(app->retainedFrame()->redrawnArea(), 800L * 480 / 4);
    }
    std::vector<std::uint8_t> kept = pixels(*app);
    app.reset();
    auto fresh = open();
    fresh->step(0);
    ASSERT_TRUE(fresh->retainedFrame()->redrewWhole());
    EXPECT_EQ(kept, pixels(*fresh));
}

// A key handler that changes the picture shows at once, without waiting for a mouse press.
TEST_F(ChangeTrackingTest, AKeyThatChangesThePictureIsShownAtOnce) {
    auto app = open();
    events.onKey([&](KeyPress& k) {
        at("sign")->setVisible(false);
        k.suppressDefault();
    });
    app->step(0);
    std::uint64_t presented = app->framesPresented();
    key(SDLK_ESCAPE);
    app->step(0);
    EXPECT_EQ(app->framesPresented(), presented + 1);
}

}  // namespace
}  // namespace lh
