// The real lanternhall program in a window on a virtual X server (Xvfb, started here), driven
// by real X pointer and key events (xdotool), from the title screen through the instructions
// to the level-select screen and, in a resized window, into the unlock dialog, then out
// through the exit dialog; full screen and resized by a window manager (openbox), the stage
// keeps its shape and clicks land where they are aimed.
// Where the game got to is read from its own state file (--state-file), which the program
// rewrites whenever its state changes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "art_geometry.h"
#include "process.h"
#include "x_window.h"
#include "tests/support/scratch.h"

namespace lh::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;

const fs::path kProgram = LH_PROGRAM;
// The window is opened larger than the stage, so every click also tests the scaling.
constexpr int kWindowW = 1200, kWindowH = 720;
const std::string kPrivacy = "https://lanternhall.example.org/privacy-under-test";

std::string slurp(const fs::path& file) {
    std::ifstream f(file);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto xvfb = onPath("Xvfb");
        if (!xvfb) GTEST_SKIP() << "Xvfb is not installed (bash scripts/deps.sh test installs it); the window is not tested";
        auto xdotool = onPath("xdotool");
        ASSERT_TRUE(xdotool) << "xdotool is missing: bash scripts/deps.sh test installs it";
        xdotool_ = *xdotool;
        xvfbProgram_ = *xvfb;

        dir_ = ::lh::test::ScratchRoot::path() / ("lh_window_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        fs::create_directories(dir_ / "bin");
        // A stand-in browser: SDL_OpenURL runs xdg-open, which writes the address down, and
        // the compose table it was told to use (the game reads an empty one while its video starts).
        fs::path open = dir_ / "bin" / "xdg-open";
        std::ofstream(open) << "#!/bin/sh\necho \"$1\" >> '" << (dir_ / "opened.txt").string() << "'\n"
                            << "echo \"${XCOMPOSEFILE-none}\" >> '" << (dir_ / "compose.txt").string() << "'\n";
        fs::permissions(open, fs::perms::owner_all);
        std::ofstream(dir_ / "settings.txt") << "ads = off\nprivacy_policy_url = " << kPrivacy << "\n";

        startXvfb();
    }

    void TearDown() override {
        game_.reset();
        wm_.reset();
        xvfb_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    void startXvfb() {
        display_ = lh::test::startXvfb(xvfbProgram_, screen_, dir_ / "xvfb.log", xvfb_);
        ASSERT_FALSE(display_.empty()) << "Xvfb did not start: " << slurp(dir_ / "xvfb.log");
    }

    // A fresh X server with a screen of that size, nothing on it.
    void useScreen(int w, int h) {
        game_.reset();
        wm_.reset();
        xvfb_.reset();
        screen_ = std::to_string(w) + "x" + std::to_string(h) + "x24";
        startXvfb();
    }

    // A window manager on the display, as a desktop has one: it places, frames, resizes and
    // makes full screen the windows that ask. Its settings and caches stay in the test's folder.
    void startWindowManager() {
        auto openbox = onPath("openbox");
        ASSERT_TRUE(openbox) << "openbox is missing: bash scripts/deps.sh test installs it";
        fs::path home = dir_ / "wm-home";
        fs::create_directories(home);
        wm_ = std::make_unique<Process>(
            std::vector<std::string>{openbox->string(), "--sm-disable"},
            Process::Options{{{"DISPLAY", display_}, {"HOME", home.string()}, {"XDG_CONFIG_HOME", (home / "config").string()},
                              {"XDG_CACHE_HOME", (home / "cache").string()}},
                             dir_ / "wm.log"});
        auto end = std::chrono::steady_clock::now() + 15s;
        while (!windowManagerRunning(display_) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(windowManagerRunning(display_)) << "openbox did not take the screen: " << slurp(dir_ / "wm.log");
    }

    // The environment the program runs in here: this display, no sound device, the test's own
    // configuration folders, and `more`. In a sanitizer build the program's leak check is left
    // out: the GL driver under Xvfb compiles its shaders at run time, and the session bus and
    // message box libraries keep their buffers until exit, and the checker cannot tell those
    // from ours. The window loop's own memory is checked in-process by the SdlApp tests.
    std::map<std::string, std::string> programEnvironment(std::map<std::string, std::string> more = {}) const {
        std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
        asan += (asan.empty() ? "" : ":") + std::string("detect_leaks=0");
        std::map<std::string, std::string> env{{"DISPLAY", display_}, {"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", asan},
                                               {"XDG_CONFIG_HOME", (dir_ / "config").string()},
                                               {"XDG_CONFIG_DIRS", (dir_ / "xdg").string()}};
        env.merge(more);
        return env;
    }

    void startGame() { startGame(dir_ / "data"); }
    void startGame(const fs::path& data) {
        std::string path = (dir_ / "bin").string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
        fs::remove(stateFile());
        window_.clear();
        std::vector<std::string> args{kProgram.string(), "--data-dir", data.string(), "--state-file", stateFile().string()};
        if (settingsFlag_) {
            args.push_back("--settings");
            args.push_back((dir_ / "settings.txt").string());
        }
        if (fullscreen_) {
            args.push_back("--fullscreen");
        } else {
            args.push_back("--window-size");
            args.push_back(std::to_string(windowW_) + "x" + std::to_string(windowH_));
        }
        game_ = std::make_unique<Process>(
            args,
            Process::Options{programEnvironment({{"PATH", path}}), dir_ / "game.log"});
        ASSERT_TRUE(game_->started());
        startedAt_ = std::chrono::steady_clock::now();
    }

    // From the title through the instructions and the level select into room 1's intro page,
    // then a new game: the first room view is up and takes input.
    void startRoom1() {
        ASSERT_TRUE(waitForState("the title screen", [](const json& s) { return s["root"] == "a2"; }, 60s));
        // As the walkthroughs do, the title is left once the loader's advert step is over
        // (four seconds by the game's clock, which starts a little after the program).
        std::this_thread::sleep_until(startedAt_ + 5s);
        window_ = window();
        ASSERT_FALSE(window_.empty()) << "no window named Lanternhall";
        closeAdvertIfShown();
        click(art_.centre(2, "play_btn"));
        ASSERT_TRUE(waitForState("the instructions", [](const json& s) { return s["root"] == "a3"; }));
        click(art_.centre(3, "next_btns"));
        ASSERT_TRUE(waitForState("the level select", [](const json& s) { return s["root"] == "a4"; }));
        click(art_.centre(4, "L1"));
        ASSERT_TRUE(waitForState("room 1's intro page, taking input", [](const json& s) {
            return s["input"] == true && s["level"].is_object() && s["level"]["label"] == "PLAYPAGE";
        }));
        // The loading curtain over the page lifts a moment after input is back.
        clickUntil(art_.centreIn("Level1", 1, "Play_level"), "room 1's first view", [](const json& s) {
            return s["input"] == true && s["level"].is_object() && s["level"]["label"] == "a1";
        });
    }

    // The loader's advert stays its countdown (as a real network's does) and is closed by the
    // back key once it has run out.
    void closeAdvertIfShown() {
        if (state()["ads"]["full_screen"] == "none") return;
        ASSERT_TRUE(waitForState("the advert closable", [](const json& s) { return s["ads"]["seconds_left"] == 0; }));
        for (int tries = 0; tries < 5 && state()["ads"]["full_screen"] != "none"; ++tries) {
            xdotool("key --window " + window_ + " Escape");
            std::this_thread::sleep_for(300ms);
        }
        ASSERT_TRUE(waitForState("the advert gone", [](const json& s) { return s["ads"]["full_screen"] == "none"; }));
    }

    fs::path stateFile() const { return dir_ / "state.json"; }

    // Clicks again every second until the state satisfies the check (for a control that
    // answers only once an animation over it has ended).
    void clickUntil(Point stage, const std::string& what, const std::function<bool(const json&)>& ok) {
        for (int tries = 0; tries < 10; ++tries) {
            click(stage);
            auto end = std::chrono::steady_clock::now() + 1s;
            while (std::chrono::steady_clock::now() < end) {
                json s = state();
                if (s.is_object() && ok(s)) return;
                std::this_thread::sleep_for(50ms);
            }
        }
        ADD_FAILURE() << "clicks did not get the game to: " << what << "\nlast state: " << state().dump()
                      << "\ngame's messages: " << slurp(dir_ / "game.log");
    }

    // The game's state as it last wrote it (null before the first write).
    json state() const {
        std::string text = slurp(stateFile());
        if (text.empty()) return nullptr;
        return json::parse(text, nullptr, false);
    }

    // Waits until the game's state satisfies the check; fails with the state and the game's
    // messages when it does not within the time.
    bool waitForState(const std::string& what, const std::function<bool(const json&)>& ok,
                      std::chrono::milliseconds limit = 15s) {
        auto end = std::chrono::steady_clock::now() + limit;
        json s;
        while (std::chrono::steady_clock::now() < end) {
            s = state();
            if (s.is_object() && ok(s)) return true;
            std::this_thread::sleep_for(50ms);
        }
        ADD_FAILURE() << "the game did not get to: " << what << "\nlast state: " << s.dump()
                      << "\ngame's messages: " << slurp(dir_ / "game.log");
        return false;
    }

    int xdotool(const std::string& args, std::string* out = nullptr) {
        std::string cmd = "DISPLAY=" + display_ + " '" + xdotool_.string() + "' " + args;
        std::FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return -1;
        char buf[256];
        std::string got;
        while (std::fgets(buf, sizeof buf, p)) got += buf;
        int st = ::pclose(p);
        if (out) *out = got;
        return st;
    }

    std::string window() {
        std::string id;
        // A loaded machine (the sanitizer build, many tests at once) can take a while to map it.
        auto until = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < until) {
            if (xdotool("search --onlyvisible --name '^Lanternhall$'", &id) == 0 && !id.empty()) break;
            std::this_thread::sleep_for(100ms);
        }
        return id.substr(0, id.find('\n'));
    }

    // The window's size as the X server has it (a window manager may have had its say).
    std::pair<int, int> windowSize() {
        std::string out;
        xdotool("getwindowgeometry " + window_, &out);
        int w = 0, h = 0;
        size_t at = out.find("Geometry: ");
        if (at == std::string::npos || std::sscanf(out.c_str() + at, "Geometry: %dx%d", &w, &h) != 2)
            ADD_FAILURE() << "no size in: " << out;
        return {w, h};
    }

    // The tin's close-up in room 1 opened by a click on the tin and closed by its back button
    // at the bottom of the stage.
    void openAndCloseTheTinsCloseUp() {
        auto zoom = [](const json& s) { return s["level"]["GME_TOPCOUNT"]; };
        click(art_.centreIn("Level1", 2, "Clip1/m3"));
        ASSERT_TRUE(waitForState("the tin's close-up", [&](const json& s) { return zoom(s) == 3 && s["input"] == true; }));
        click(art_.centreIn("Level1", 2, "DownBtn"));
        ASSERT_TRUE(waitForState("the close-up closed by its back button", [&](const json& s) {
            return zoom(s) == 0 && s["input"] == true;
        }));
    }

    // The stage's rectangle in the window, as the game last reported it.
    Rect stageRect() {
        json r = state()["stage_rect"];
        if (!r.is_array() || r.size() != 4) {
            ADD_FAILURE() << "the state has no stage_rect: " << state().dump();
            return {0, 0, double(windowW_), double(windowH_)};
        }
        return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
    }

    // Where a point of the stage is in the window's own pixels.
    Point toWindow(Point stage) {
        Rect r = stageRect();
        return {r.x + stage.x * r.w / 800.0, r.y + stage.y * r.h / 480.0};
    }

    // Resizes the window and waits until the game has laid the stage out in the new size.
    void resizeWindow(int w, int h) {
        Rect before = stageRect();
        windowW_ = w;
        windowH_ = h;
        ASSERT_EQ(xdotool("windowsize --sync " + window_ + " " + std::to_string(w) + " " + std::to_string(h)), 0);
        ASSERT_EQ(windowSize(), std::pair(w, h)) << "the window's size after the resize";
        ASSERT_TRUE(waitForState("the stage laid out in " + std::to_string(w) + "x" + std::to_string(h), [&](const json& s) {
            return s["stage_rect"].is_array() && (s["stage_rect"][2] != before.w || s["stage_rect"][3] != before.h);
        }));
    }

    // The stage keeps its shape, fills the window's width or the height above the banner's
    // strip (50 of the 480 units the window's height would give the whole stage), and is
    // centred in that room.
    void expectLetterboxed(bool banner) {
        SCOPED_TRACE(std::to_string(windowW_) + "x" + std::to_string(windowH_) + (banner ? " with the banner" : ""));
        Rect r = stageRect();
        double unit = std::min(windowW_ / 800.0, windowH_ / 480.0);
        double room = windowH_ - (banner ? std::round(50 * unit) : 0);
        EXPECT_NEAR(r.w / r.h, 800.0 / 480.0, 0.01) << "the stage's shape";
        EXPECT_TRUE(std::abs(r.w - windowW_) <= 1 || std::abs(r.h - room) <= 1) << r.w << "x" << r.h;
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.bottom(), room) << "clear of the banner's strip";
        EXPECT_NEAR(r.x, windowW_ - r.right(), 1) << "centred across";
        EXPECT_NEAR(r.y, room - r.bottom(), 1) << "centred in the height left";
    }

    // A real X click at a point of the stage.
    void click(Point stage) {
        moveTo(stage);
        ASSERT_EQ(xdotool("click 1"), 0);
    }

    // The real pointer moved over a point of the stage, no button pressed or released.
    void moveTo(Point stage) {
        Point w = toWindow(stage);
        ASSERT_EQ(xdotool("mousemove --window " + window_ + " " + std::to_string(std::lround(w.x)) + " " +
                          std::to_string(std::lround(w.y))),
                  0);
    }

    ArtGeometry art_;
    std::chrono::steady_clock::time_point startedAt_;
    fs::path dir_;
    fs::path xdotool_;
    fs::path xvfbProgram_;
    std::string screen_ = "1280x800x24";
    bool fullscreen_ = false;
    bool settingsFlag_ = true;  // started with --settings settings.txt
    std::string display_;
    std::string window_;
    int windowW_ = kWindowW, windowH_ = kWindowH;
    std::unique_ptr<Process> xvfb_;
    std::unique_ptr<Process> wm_;
    std::unique_ptr<Process> game_;
};

TEST_F(WindowTest, ClicksLeadFromTheTitleIntoTheUnlockDialogAndTheExitDialogEndsTheGame) {
    const ArtGeometry& art = art_;
    startGame();
    auto root = [](const char* label) { return [label](const json& s) { return s["root"] == label; }; };

    ASSERT_TRUE(waitForState("the title screen", root("a2"), 60s));
    EXPECT_EQ(state()["screen_saver"], false) << "the game keeps the screen awake from its launch";
    window_ = window();
    ASSERT_FALSE(window_.empty()) << "no window named Lanternhall";
    std::string size;
    xdotool("getwindowgeometry " + window_, &size);
    EXPECT_NE(size.find(std::to_string(kWindowW) + "x" + std::to_string(kWindowH)), std::string::npos) << size;

    click(art.centre(2, "play_btn"));
    ASSERT_TRUE(waitForState("the instructions after Play", root("a3")));
    EXPECT_GE(state()["sounds"].get<int>(), 1) << "the button sound was asked for";

    click(art.centre(3, "PrivacyClip"));
    ASSERT_TRUE(waitForState("the privacy page opened", [](const json& s) {
        return s["opened"].size() == 1 && s["opened"][0] == kPrivacy;
    }));
    EXPECT_TRUE(waitForState("the stand-in browser called", [&](const json&) {
        return slurp(dir_ / "opened.txt") == kPrivacy + "\n";
    }));
    const char* compose = std::getenv("XCOMPOSEFILE");
    EXPECT_EQ(slurp(dir_ / "compose.txt"), std::string(compose ? compose : "none") + "\n")
        << "the browser has the environment the game was started with";
    EXPECT_EQ(state()["root"], "a3") << "the game stays on the instructions";

    click(art.centre(3, "next_btns"));
    ASSERT_TRUE(waitForState("the level-select screen after Next", root("a4")));

    // A window of another shape: the stage keeps its own, and clicks follow.
    resizeWindow(640, 600);
    expectLetterboxed(false);
    click(art.centre(4, "L2"));
    ASSERT_TRUE(waitForState("the unlock dialog of room 2", [](const json& s) {
        return s["root"] == "a4" && s["dialogs"]["level_ad"] == true && s["shell"]["LEVEL_NUM"] == 2;
    }));
    EXPECT_FALSE(state()["shell"]["LevelAdShow2"].get<bool>()) << "room 2 stays locked until the video";

    // Escape is the back key: the exit dialog comes up, and its yes ends the game.
    ASSERT_EQ(xdotool("key Escape"), 0);
    ASSERT_TRUE(waitForState("the exit dialog", [](const json& s) { return s["dialogs"]["ext_level"] == true; }));
    click(art.centre(4, "ext_level/exYes", "ext_level"));
    auto status = game_->waitFor(10s);
    ASSERT_TRUE(status) << "the game did not end after yes; its messages: " << slurp(dir_ / "game.log");
    EXPECT_EQ(*status, 0) << slurp(dir_ / "game.log");
    EXPECT_EQ(state()["ended"], true) << "the last state written says the game ended";
}

// With the advert banner up, the stage sits above the banner's strip, its shape kept: the
// close-up's back button at the bottom of the stage, which the banner would cover on a stage
// stretched over the whole window, answers a tap at its centre, in a window of the stage's
// shape, a tall one and a wide one.
TEST_F(WindowTest, WithTheBannerUpTheCloseUpsBackButtonAnswersAtEveryWindowSize) {
    std::ofstream(dir_ / "settings.txt") << "ads = simulated\n";
    startGame();
    startRoom1();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitForState("the banner up", [](const json& s) { return s["ads"]["banners"] == 1; }));
    for (auto [w, h] : {std::pair{kWindowW, kWindowH}, std::pair{640, 600}, std::pair{1100, 400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        if (w != windowW_ || h != windowH_) resizeWindow(w, h);
        expectLetterboxed(true);
        openAndCloseTheTinsCloseUp();
        if (HasFatalFailure()) return;
        EXPECT_EQ(state()["ads"]["banners"], 1) << "the banner stays up";
    }
}

// Full screen (--fullscreen, under a window manager) on screens of other shapes than the
// stage's, a taller one and a wider one: the window takes the whole screen, the stage keeps
// its shape above the banner's strip, and clicks at the centres of the title's, the level
// select's and the room's controls hit them.
TEST_F(WindowTest, FullScreenOnScreensOfOtherShapesKeepsTheStagesShapeAndClicksHit) {
    std::ofstream(dir_ / "settings.txt") << "ads = simulated\n";
    fullscreen_ = true;
    for (auto [w, h] : {std::pair{1280, 1024}, std::pair{1920, 1080}}) {
        SCOPED_TRACE("a screen of " + std::to_string(w) + "x" + std::to_string(h));
        useScreen(w, h);
        startWindowManager();
        if (HasFatalFailure()) return;
        windowW_ = w;
        windowH_ = h;
        startGame();
        startRoom1();
        if (HasFatalFailure()) return;
        EXPECT_EQ(windowSize(), std::pair(w, h)) << "the window covers the screen";
        ASSERT_TRUE(waitForState("the banner up", [](const json& s) { return s["ads"]["banners"] == 1; }));
        expectLetterboxed(true);
        openAndCloseTheTinsCloseUp();
        if (HasFatalFailure()) return;
    }
}

// Resized by the window manager to other shapes, the stage is laid out afresh each time, and
// the room's controls at its left and right edges and its bottom answer clicks at their
// centres.
TEST_F(WindowTest, ResizedByTheWindowManagerTheStageKeepsItsShapeAndClicksHit) {
    startWindowManager();
    if (HasFatalFailure()) return;
    startGame();
    startRoom1();
    if (HasFatalFailure()) return;
    EXPECT_EQ(windowSize(), std::pair(kWindowW, kWindowH)) << "the window manager kept the size asked for";
    auto frame = [](const json& s) { return s["level"]["GME_FRAME"]; };
    for (auto [w, h] : {std::pair{640, 600}, std::pair{1100, 400}, std::pair{900, 700}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        resizeWindow(w, h);
        if (HasFatalFailure()) return;
        expectLetterboxed(false);
        json first = frame(state());
        click(art_.centreIn("Level1", 2, "RightBtn"));
        ASSERT_TRUE(waitForState("the room turned right", [&](const json& s) { return frame(s) == first.get<int>() + 1; }));
        // The left arrow shows once the room has turned.
        clickUntil(art_.centreIn("Level1", 2, "LeftBtn"), "the room turned back", [&](const json& s) {
            return frame(s) == first && s["input"] == true;
        });
        if (HasFailure()) return;
        openAndCloseTheTinsCloseUp();
        if (HasFatalFailure()) return;
    }
}

// However the program is told to stop while a level is played (the window's close button,
// the system's SIGTERM, the hang-up SIGHUP a closing terminal sends), the level is saved as
// the exit dialog's yes saves it. A kill, which gives the program no say, is the contrast:
// the room turned to after the new game began is not in the store.
TEST_F(WindowTest, ClosingTheWindowSigtermAndSighupSaveTheLevelBeingPlayed) {
    struct Case {
        const char* how;
        std::function<void()> stop;
        bool saves;
    };
    const Case cases[] = {
        {"the window's close button", [this] { EXPECT_TRUE(askWindowToClose(display_, window_)); }, true},
        {"SIGTERM", [this] { ::kill(game_->pid(), SIGTERM); }, true},
        {"SIGHUP", [this] { ::kill(game_->pid(), SIGHUP); }, true},
        {"SIGKILL", [this] { ::kill(game_->pid(), SIGKILL); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        fs::path data = dir_ / ("data-" + std::string(c.how).substr(0, 7));
        fs::create_directories(data);
        startGame(data);
        startRoom1();
        if (HasFailure()) return;
        // The second room view: nothing saves it until the program is stopped.
        click(art_.centreIn("Level1", 2, "RightBtn"));
        ASSERT_TRUE(waitForState("the second room view", [](const json& s) { return s["level"]["GME_FRAME"] == 3; }));
        c.stop();
        auto status = game_->waitFor(10s);
        ASSERT_TRUE(status) << "the program did not stop; its messages: " << slurp(dir_ / "game.log");
        EXPECT_EQ(*status, c.saves ? 0 : -SIGKILL) << slurp(dir_ / "game.log");
        std::string stored = slurp(data / "Lanternhall_01.json");
        json store = json::parse(stored, nullptr, false);
        if (c.saves) {
            ASSERT_TRUE(store.is_object()) << "room 1's store: " << stored;
            EXPECT_EQ(store["GME_FRAME"], 3) << "the room view in the store: " << stored;
        } else {
            EXPECT_FALSE(store.is_object() && store.contains("GME_FRAME") && store["GME_FRAME"] == 3) << stored;
        }
        game_.reset();
    }
}

// An item held on the pointer when another program takes the focus: the drag ends there,
// the item back in its slot (nothing stuck to the pointer), and once the window has the
// focus again the next click does what it is aimed at.
TEST_F(WindowTest, LosingTheFocusDuringADragPutsTheItemBack) {
    startGame();
    startRoom1();
    if (HasFailure()) return;
    auto level = [](const json& s) -> const json& { return s["level"]; };
    // The matches from the tin on the shelf.
    click(art_.centreIn("Level1", 2, "Clip1/m3"));
    ASSERT_TRUE(waitForState("the tin's close-up", [&](const json& s) { return level(s)["GME_TOPCOUNT"] == 3; }));
    click(art_.centreIn("L1Zoom3", 2, "m3_1/obj1_0"));
    ASSERT_TRUE(waitForState("the matches taken", [&](const json& s) {
        return level(s)["OBJECTTAKE_ARR"][1][1] == 1 && s["input"] == true;
    }));
    click(art_.centreIn("Level1", 2, "DownBtn"));
    ASSERT_TRUE(waitForState("the close-up closed", [&](const json& s) {
        return level(s)["GME_TOPCOUNT"] == 0 && s["input"] == true;
    }));

    // The matches fly to the first slot of the inventory (half a second) and are picked up
    // from there once they have landed.
    Point slot = art_.centreIn("Level1", 2, "PAN_MC/CONT_MC/nn0");
    bool held = false;
    for (int tries = 0; tries < 10 && !held; ++tries) {
        if (tries > 0) {
            ASSERT_EQ(xdotool("mouseup 1"), 0);
        }
        std::this_thread::sleep_for(200ms);
        moveTo(slot);
        ASSERT_EQ(xdotool("mousedown 1"), 0);
        for (double t : {0.2, 0.4, 0.6, 0.8, 1.0}) moveTo({slot.x + (400 - slot.x) * t, slot.y + (240 - slot.y) * t});
        std::this_thread::sleep_for(200ms);
        held = state()["level"]["dragging"] == true;
    }
    ASSERT_TRUE(held) << "the matches are not held on the pointer: " << state().dump();

    ASSERT_TRUE(takeFocusAway(display_));
    EXPECT_TRUE(waitForState("the drag ended with the focus gone", [&](const json& s) { return level(s)["dragging"] == false; }));
    EXPECT_EQ(state()["level"]["OBJECTTAKE_ARR"][1][1], 1) << "the matches are still held in the inventory";
    ASSERT_EQ(xdotool("mouseup 1"), 0);
    ASSERT_EQ(xdotool("windowfocus --sync " + window_), 0);
    click(art_.centreIn("Level1", 2, "RightBtn"));
    EXPECT_TRUE(waitForState("the next click turns the room", [&](const json& s) { return level(s)["GME_FRAME"] == 3; }));
}

// Started as from the menu, with no settings at all: no advert anywhere (there is no advert
// network), the window carries the lantern icon, and a locked room opens on the unlock
// dialog's yes. A settings file in the user's configuration folder turns the simulated
// adverts on.
TEST_F(WindowTest, WithNoSettingsNoAdvertShowsAndTheUsersSettingsFileTurnsTheSimulatedOnesOn) {
    settingsFlag_ = false;
    const ArtGeometry& art = art_;
    auto root = [](const char* label) { return [label](const json& s) { return s["root"] == label; }; };
    auto noAdvert = [](const json& s) { return s["ads"]["banners"] == 0 && s["ads"]["full_screen"] == "none"; };
    startGame();
    ASSERT_TRUE(waitForState("the title screen", root("a2"), 60s));
    window_ = window();
    ASSERT_FALSE(window_.empty()) << "no window named Lanternhall";
    EXPECT_EQ(windowIconSize(display_, window_), std::pair(64L, 64L)) << "the window's icon (_NET_WM_ICON)";
    EXPECT_TRUE(noAdvert(state())) << state().dump();
    click(art.centre(2, "play_btn"));
    ASSERT_TRUE(waitForState("the instructions", root("a3")));
    click(art.centre(3, "next_btns"));
    ASSERT_TRUE(waitForState("the level-select screen", root("a4")));
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(noAdvert(state())) << "no banner under the level select: " << state().dump();
    click(art.centre(4, "L2"));
    ASSERT_TRUE(waitForState("the unlock dialog of room 2", [](const json& s) { return s["dialogs"]["level_ad"] == true; }));
    click(art.centre(4, "level_ad/levelYes", "level_ad"));
    EXPECT_TRUE(waitForState("room 2 open after yes, with no video", [&](const json& s) {
        return s["shell"]["LevelAdShow2"] == true && s["input"] == true && noAdvert(s);
    }));
    EXPECT_EQ(slurp(dir_ / "game.log"), "") << "nothing to report";
    game_.reset();

    fs::create_directories(dir_ / "config" / "lanternhall");
    std::ofstream(dir_ / "config" / "lanternhall" / "settings.conf") << "ads = simulated\nad_load_ms = 300\n";
    startGame(dir_ / "data2");
    EXPECT_TRUE(waitForState("the simulated advert after the loader", [](const json& s) {
        return s["ads"]["full_screen"] == "interstitial";
    }, 60s));
}

// A second copy on a save folder in use stops with the reason on standard error and in a
// message box; the box's OK ends it.
TEST_F(WindowTest, ASecondCopyOnTheSameFolderSaysWhyInAMessageBox) {
    startGame();
    ASSERT_TRUE(waitForState("the title screen", [](const json& s) { return s["root"] == "a2"; }, 60s));
    const fs::path log = dir_ / "second.log";
    Process second({kProgram.string(), "--data-dir", (dir_ / "data").string()},
Process::Options{programEnvironment(), log});
    std::string box;
    auto end = std::chrono::steady_clock::now() + 30s;
    while (box.empty() && std::chrono::steady_clock::now() < end) {
        box = windowNamed(display_, "Lanternhall cannot start");
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_FALSE(box.empty()) << "no message box; the second copy said: " << slurp(log);
    EXPECT_NE(slurp(log).find("lanternhall: the save folder " + (dir_ / "data").string() + " is in use by another copy"),
              std::string::npos)
        << slurp(log);
    EXPECT_FALSE(second.waitFor(0ms)) << "the copy waits for the box to be answered";
    xdotool("windowfocus --sync " + box);
    xdotool("key --window " + box + " Return");
    auto status = second.waitFor(10s);
    ASSERT_TRUE(status) << "the box's OK did not end the second copy";
    EXPECT_EQ(*status, 1);
    EXPECT_FALSE(game_->waitFor(0ms)) << "the first copy plays on";
}

// Art that cannot be read stops the game with the reason on standard error and in a box.
TEST_F(WindowTest, ArtThatCannotBeReadIsSaidInAMessageBox) {
    fs::create_directories(dir_ / "bad" / "art");
    fs::create_directories(dir_ / "bad" / "sounds");
    std::ofstream(dir_ / "bad" / "art" / "shell.art") << "symbol\n  frames many\n";
    const fs::path log = dir_ / "bad.log";
    Process game({kProgram.string(), "--assets", (dir_ / "bad").string(), "--data-dir", (dir_ / "data").string()},
Process::Options{programEnvironment(), log});
    std::string box;
    auto end = std::chrono::steady_clock::now() + 30s;
    while (box.empty() && std::chrono::steady_clock::now() < end) {
        box = windowNamed(display_, "Lanternhall cannot start");
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_FALSE(box.empty()) << "no message box; the game said: " << slurp(log);
    EXPECT_NE(slurp(log).find("lanternhall: the art cannot be read: "), std::string::npos) << slurp(log);
    xdotool("windowfocus --sync " + box);
    xdotool("key --window " + box + " Return");
    auto status = game.waitFor(10s);
    ASSERT_TRUE(status) << "the box's OK did not end the game";
    EXPECT_EQ(*status, 1);
}

// Without any display (SDL's dummy video driver): a state file that cannot be written is
// reported with its path and the game goes on; the system's request to stop (SIGTERM) ends
// it like closing the window.
TEST(WindowlessProgram, AStateFileThatCannotBeWrittenIsReportedAndTheGameGoesOn) {
    fs::path dir = ::lh::test::ScratchRoot::path() / ("lh_windowless_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::path state = dir / "no_such_folder" / "state.json";
    fs::path log = dir / "game.log";
    Process game({kProgram.string(), "--data-dir", (dir / "data").string(), "--state-file", state.string()},
                 Process::Options{{{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}}, log});
    auto end = std::chrono::steady_clock::now() + 15s;
    while (slurp(log).find("state file") == std::string::npos && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(50ms);
    std::string said = slurp(log);
    EXPECT_NE(said.find(state.string()), std::string::npos) << said;
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(game.waitFor(0ms)) << "the game stopped: " << slurp(log);
    ::kill(game.pid(), SIGTERM);
    auto status = game.waitFor(10s);
    ASSERT_TRUE(status) << "SIGTERM did not end the game";
    EXPECT_EQ(*status, 0) << slurp(log);
    size_t first = said.find("state file");
    EXPECT_EQ(slurp(log).find("state file", first + 1), std::string::npos) << "reported once: " << slurp(log);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lh::test
