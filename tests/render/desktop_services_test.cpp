// The desktop's sound, browser link, network interfaces and application events.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <thread>

#include <unistd.h>

#include <SDL.h>

#include "platform/sdl/sdl_app_events.h"
#include "platform/sdl/sdl_browser.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/system_network.h"
#include "tests/support/scratch.h"

namespace lh {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Sounds = std::map<std::string, std::string>;

fs::path freshDir(const std::string& name) {
    fs::path dir = ::lh::test::ScratchRoot::path() / ("lh_desktop_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A file that cannot be opened gives an empty string, so a test can poll for one that another
// process has yet to write.
std::string slurp(const fs::path& file) {
    std::ifstream f(file);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Waits for a condition that another process or thread brings about.
template <class F>
bool eventually(F done, std::chrono::milliseconds limit = 5000ms) {
    // The steady clock does not jump when the system time is set. The condition is tested before
    // the deadline, so it is tried at least once even with a limit of zero.
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

TEST(SystemNetwork, ListsLoopbackAsInactive) {
    SystemNetwork net;
    EXPECT_TRUE(net.supported());
    auto list = net.interfaces();
    auto lo = std::find_if(list.begin(), list.end(), [](const auto& i) { return i.name == "lo"; });
    // This has to be an ASSERT: the test must stop here rather than dereference end() below.
    ASSERT_NE(lo, list.end()) << "this machine has a loopback interface";
    EXPECT_FALSE(lo->active);
    std::set<std::string> names;
    // The second member of insert's result is false when the name is already in the set, which is
    // how a duplicate shows.
    for (const auto& i : list) EXPECT_TRUE(names.insert(i.name).second) << i.name << " listed twice";
}

// SetUp puts the script's directory in front of PATH and TearDown puts the old value back, because
// the environment belongs to the whole process and would carry over into later tests.
class BrowserTest : public ::testing::Test {
protected:
    // A stand-in xdg-open on PATH writes down every address it is asked to open.
    void SetUp() override {
        dir_ = freshDir("browser");
        log_ = dir_ / "opened.txt";
        fs::path script = dir_ / "xdg-open";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk and no longer open for writing when it is run. It appends, so two calls would leave
        // two lines.
        std::ofstream(script) << "#!/bin/sh\necho \"$1\" >> '" << log_.string() << "'\n";
        // A file made by ofstream has no execute permission, and without it the script could not
        // be started from PATH.
        fs::permissions(script, fs::perms::owner_all);
        // getenv gives null for an unset variable, and a std::string must not be built from null.
        // The value is copied because setenv may replace the text behind the pointer.
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(dir_);
    }
    fs::path dir_, log_;
    std::string oldPath_;
};

TEST_F(BrowserTest, OpensWebAddressesOnly) {
    SdlBrowser browser;
    // Two schemes that are not web addresses, a web address without a host, and one with a space
    // in it. Each must be refused with a message that quotes it.
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "http://", "https://exa mple.org"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(browser.open(bad, "_blank")) << bad;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(bad), std::string::npos) << "the message names the address: " << said;
    }
    const std::string page = "https://example.org/walkthrough?level=2";
    EXPECT_TRUE(browser.open(page, "_blank"));
    // The script runs in a process of its own, so its output may come later than open returns.
    // echo ends its line with the newline, so finding one means that the whole address is there.
    ASSERT_TRUE(eventually([&] { return slurp(log_).find('\n') != std::string::npos; }));
    EXPECT_EQ(slurp(log_), page + "\n") << "only the web address reached the browser";
}

// A file address opens only where it names a page in one of the browser's folders.
TEST_F(BrowserTest, OpensFilesOnlyOfItsOwnPages) {
    fs::create_directories(dir_ / "pages" / "privacy");
    fs::create_directories(dir_ / "other");
    std::ofstream(dir_ / "pages" / "privacy" / "index.html") << "<p>kept on this computer</p>\n";
    std::ofstream(dir_ / "other" / "index.html") << "<p>not the game's</p>\n";
    fs::create_symlink(dir_ / "other" / "index.html", dir_ / "pages" / "link.html");
    SdlBrowser browser({dir_ / "pages"});
    const std::string pages = "file://" + (dir_ / "pages").string();
    for (const std::string& bad : {pages + "/../other/index.html", pages + "/link.html", pages + "/privacy",
                                   pages + "/missing.html", pages + "/privacy/index.html?x=1",
                                   pages + "/privacy/index%00.html", pages + "/privacy/index.html#a/b",
                                   "file://" + (dir_ / "other/index.html").string(),
                                   std::string("file:///etc/passwd")}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(browser.open(bad, "_blank")) << bad;
        testing::internal::GetCapturedStderr();
    }
    const std::string page = pages + "/privacy/ind%65x.html";
    EXPECT_TRUE(browser.open(page, "_blank"));
    ASSERT_TRUE(eventually([&] { return slurp(log_).find('\n') != std::string::npos; }));
    EXPECT_EQ(slurp(log_), page + "\n") << "only the game's own page reached the browser";
}

// The game's own pages open as file:// addresses; an opener that fails, or none at all, is
// told apart from success, with a reason for the notice. open() does not wait for the opener:
// a failure it ends in within its watch is told from a later poll, one after the watch is not.
TEST_F(BrowserTest, OpensLocalPagesAndTellsWhenNoBrowserOpensThem) {
    fs::create_directories(dir_ / "pages" / "walkthroughs" / "level1");
    std::ofstream(dir_ / "pages" / "walkthroughs" / "level1" / "index.html") << "<p>step 4</p>\n";
    SdlBrowser browser({dir_ / "pages"});
    std::vector<std::string> told;
    browser.onNotOpened([&](const std::string& url, const std::string& why) { told.push_back(why + ": " + url); });
    const std::string page = "file://" + (dir_ / "pages" / "walkthroughs" / "level1" / "index.html").string() + "#step-4";
    EXPECT_TRUE(browser.open(page, "_blank"));
    ASSERT_TRUE(eventually([&] { return slurp(log_).find('\n') != std::string::npos; }));
    EXPECT_EQ(slurp(log_), page + "\n");
    std::this_thread::sleep_for(100ms);
    browser.poll();
    EXPECT_TRUE(told.empty()) << told.front();

    // xdg-open's "no method available" (4), a moment after it started: the browser would not take it.
    std::ofstream(dir_ / "xdg-open") << "#!/bin/sh\nsleep 0.4\nexit 4\n";
    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(browser.open(page, "_blank")) << "not known yet";
    EXPECT_LT(std::chrono::steady_clock::now() - before, 300ms) << "open() waited for the opener";
    browser.poll();
    EXPECT_TRUE(told.empty()) << "the opener still runs";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(eventually([&] {
        browser.poll();
        return !told.empty();
    }));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("xdg-open ended with status 4"), std::string::npos);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "no browser would take it: " + page);

    // Past the watch, an opener's end is a browser's start-up ending in its place: nothing is told.
    std::ofstream(dir_ / "xdg-open") << "#!/bin/sh\nsleep 1.7\nexit 4\n";
    EXPECT_TRUE(browser.open(page, "_blank"));
    std::this_thread::sleep_for(2000ms);
    browser.poll();
    EXPECT_EQ(told.size(), 1u);

    // No opener at all on PATH: known at once.
    setenv("PATH", (dir_ / "nothing-here").c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(browser.open(page, "_blank"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("xdg-open cannot be started"), std::string::npos);
    EXPECT_EQ(browser.whyNotOpened(), "no browser could be started");
}

// A place in a local page ("#step-6") reaches the browser even where the opener hands it a
// path and drops "#..." (xdg-open on a desktop it does not know): the opener is given a page
// in the game's data folder that leads on to the place, and its address has nothing to lose.
TEST_F(BrowserTest, APlaceInALocalPageGoesThroughAPageThatLeadsOnToIt) {
    const fs::path pages = LH_PAGES_SOURCE_DIR;
    fs::create_directories(dir_ / "data");
    SdlBrowser browser({pages}, dir_ / "data");
    const std::string page = fileAddressOf(pages / "walkthroughs/level1/index.html") + "#step-6";
    ASSERT_TRUE(browser.open(page, "_blank"));
    ASSERT_TRUE(eventually([&] { return slurp(log_).find('\n') != std::string::npos; }));
    const fs::path redirect = dir_ / "data" / kRedirectPage;
    EXPECT_EQ(slurp(log_), fileAddressOf(redirect) + "\n");
    EXPECT_NE(slurp(redirect).find("url=" + page + "\""), std::string::npos) << slurp(redirect);
    EXPECT_FALSE(fs::exists(dir_ / "data" / (std::string(kRedirectPage) + ".new")));

    // The browser, given the redirect page's path as such an opener gives it, ends at the step.
    if (!fs::exists("/usr/bin/chromium")) GTEST_SKIP() << "no Chromium here to follow the page in";
    const std::string command = "/usr/bin/chromium --headless --no-sandbox --disable-gpu --user-data-dir='" +
                                (dir_ / "chromium").string() + "' --virtual-time-budget=3000 --dump-dom '" +
                                redirect.string() + "' 2>/dev/null";
    std::string shown;
    if (FILE* out = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, out)) > 0;) shown.append(buffer, got);
        ::pclose(out);
    }
    EXPECT_NE(shown.find("<details class=\"step done\" id=\"step-5\">"), std::string::npos) << shown.substr(0, 2000);
    EXPECT_NE(shown.find("<details class=\"step next\" id=\"step-6\" open=\"\">"), std::string::npos);
    EXPECT_NE(shown.find("<details class=\"step\" id=\"step-7\">"), std::string::npos);
}

// A redirect page writes out what an address may hold that a page's text would read otherwise.
TEST(RedirectPage, LeadsOnToTheAddressAsWritten) {
    const std::string page = redirectPage("file:///a/b%20c/index.html?x=1&y=2#step-3");
    EXPECT_NE(page.find("content=\"0; url=file:///a/b%20c/index.html?x=1&amp;y=2#step-3\""), std::string::npos) << page;
    EXPECT_NE(page.find("location.replace(\"file:///a/b%20c/index.html?x=1&y=2#step-3\")"), std::string::npos) << page;
}

// SDL reads the audio driver from the environment when audio is opened, so each test sets it
// before it constructs its SdlSound. TearDown unsets both variables to keep the choice from
// reaching the next test.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = freshDir("sound"); }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

// The disk driver writes what the device plays to a file: the click must be in it.
TEST_F(SoundTest, TheButtonSoundReachesTheDevice) {
    fs::path out = dir_ / "played.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        // The inner block destroys the SdlSound before the file is read, so the reading starts
        // only after its destructor has run.
        SdlSound sound(Sounds{{"Button", LH_BUTTON_WAV}});
        ASSERT_TRUE(sound.hasDevice());
        ASSERT_TRUE(sound.loaded("Button"));
        sound.play("Button");
        EXPECT_TRUE(eventually([&] { return sound.playing() == 0; })) << "the click ends";
    }
    std::ifstream f(out, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    int loudest = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Joins two bytes into a signed 16-bit sample, low byte first: 0x34 0x12 gives 0x1234, or
        // 4660. The low byte goes through unsigned char, since a negative char would set all the
        // high bits. The loop's bound leaves out an odd last byte.
        int s = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) | (bytes[i + 1] << 8));
        loudest = std::max(loudest, std::abs(s));
    }
    // Full scale is 32768, so about a quarter of it is asked for. An empty file or pure silence
    // leaves loudest at 0 and fails.
    EXPECT_GT(loudest, 8000) << bytes.size() << " bytes played";
}

// Every sound the game ships is read, sounds together with the others, and is short (the
// longest is 1.2 s: all end within 2.5 s of starting together), or stops at once.
TEST_F(SoundTest, EveryShippedSoundLoadsAndIsShort) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Sounds files;
    for (const auto& e : fs::directory_iterator(LH_SOUND_DIR))
        if (e.path().extension() == ".wav") files[e.path().stem().string()] = e.path().string();
    // Without this check an empty directory would pass the test, as the loops below would have
    // nothing to go through.
    ASSERT_GE(files.size(), 7u) << "the click and the six sounds of play";
    SdlSound sound(files);
    ASSERT_TRUE(sound.hasDevice());
    for (const auto& [name, file] : files) {
        EXPECT_TRUE(sound.loaded(name)) << file;
        sound.play(name);
    }
    // This holds only if starting a sound neither cuts off nor waits for an earlier one, and if
    // none has ended by the time the last is started.
    EXPECT_EQ(sound.playing(), files.size()) << "the sounds overlap";
    EXPECT_TRUE(eventually([&] { return sound.playing() == 0; }, 2500ms)) << "every sound is short";
    // The first round has ended, so the sounds are started again to give stopAll something to
    // stop.
    for (const auto& [name, file] : files) sound.play(name);
    sound.stopAll();
    EXPECT_EQ(sound.playing(), 0u);
}

TEST_F(SoundTest, StopAllSilencesAtOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlSound sound(Sounds{{"Button", LH_BUTTON_WAV}});
    ASSERT_TRUE(sound.hasDevice());
    sound.play("Button");
    // The same name twice, so that stopAll has two playings of one sound to end.
    sound.play("Button");
    sound.stopAll();
    EXPECT_EQ(sound.playing(), 0u);
}

TEST_F(SoundTest, WithoutADeviceTheGameRunsSilently) {
    // SDL has no driver of this name, so opening the device fails. The message comes from the
    // constructor, which is why the capture starts before it.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    testing::internal::CaptureStderr();
    SdlSound sound(Sounds{{"Button", LH_BUTTON_WAV}});
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sound.hasDevice());
    EXPECT_NE(said.find("silently"), std::string::npos) << said;
    sound.play("Button");
    sound.stopAll();
    EXPECT_EQ(sound.playing(), 0u);
}

TEST_F(SoundTest, BadFilesAndUnknownNamesAreReported) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::path junk = dir_ / "junk.wav";
    std::ofstream(junk) << "this is no sound";
    testing::internal::CaptureStderr();
    // One good file, one that exists but is no WAV, and one that does not exist: the bad ones must
    // not keep the good one from loading.
    SdlSound sound(Sounds{{"Button", LH_BUTTON_WAV}, {"Door", junk.string()}, {"Gone", (dir_ / "gone.wav").string()}});
    sound.play("Nothing");
    sound.play("Nothing");
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(sound.loaded("Button"));
    EXPECT_FALSE(sound.loaded("Door"));
    for (const std::string& part : {std::string("\"Door\""), junk.string(), std::string("\"Gone\""), std::string("\"Nothing\"")})
        EXPECT_NE(said.find(part), std::string::npos) << part << " missing from: " << said;
    // The second search starts one character after the first hit, so it finds only a repeat. That
    // there is a first hit was checked in the loop above.
    size_t first = said.find("\"Nothing\"");
    EXPECT_EQ(said.find("\"Nothing\"", first + 1), std::string::npos) << "an unknown name is reported once";
}

// Each listener adds its letter, so the string records both the calls and their order. Only a
// change of state counts: the first activate and the second deactivate add nothing, which leaves
// D, then A and S.
TEST(SdlAppEvents, ActivationRunsOnceAndTheStageComesAfterTheApplication) {
    SdlAppEvents events;
    std::string seen;
    events.onActivate([&] { seen += "A"; });
    events.onStageActivate([&] { seen += "S"; });
    events.onDeactivate([&] { seen += "D"; });
    events.activate();  // active from the start: nothing to do
    events.deactivate();
    events.deactivate();
    events.activate();
    events.activate();
    EXPECT_EQ(seen, "DAS");
    EXPECT_TRUE(events.active());
    events.launched();
    events.launched();
    EXPECT_EQ(seen, "DASA") << "the launch is announced once, to the application alone";
}

TEST(SdlAppEvents, KeepAwakeSwitchesTheScreenSaver) {
    // The screen saver setting belongs to SDL's video subsystem, so that has to be running before
    // the setting is changed or read.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SdlAppEvents events;
    events.setKeepAwake(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    events.setKeepAwake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    EXPECT_TRUE(events.keepAwake());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The result of key is true just when a listener called suppressDefault on that press. The
// listener does so for Back alone, yet it is told of all three keys.
TEST(SdlAppEvents, KeysReportWhetherTheGameSuppressedThem) {
    SdlAppEvents events;
    std::vector<DeviceKey> keys;
    events.onKey([&](KeyPress& k) {
        keys.push_back(k.key);
        if (k.key == DeviceKey::Back) k.suppressDefault();
    });
    EXPECT_TRUE(events.key(DeviceKey::Back));
    EXPECT_FALSE(events.key(DeviceKey::Menu));
    EXPECT_FALSE(events.key(DeviceKey::Search));
    EXPECT_EQ(keys, (std::vector<DeviceKey>{DeviceKey::Back, DeviceKey::Menu, DeviceKey::Search}));
}

// The first listener removes the second in the middle of a round, and the second must not run even
// in that round. The next round removes the same token again, which must do no harm.
TEST(SdlAppEvents, NetworkListenersCanBeRemovedEvenWhileRunning) {
    SdlAppEvents events;
    int first = 0, second = 0;
    // Declared ahead of the first listener, which captures it by reference: the token gets its
    // value only when the second listener is registered.
    int secondToken = 0;
    events.onNetworkChange([&] {
        ++first;
        events.removeNetworkListener(secondToken);
    });
    secondToken = events.onNetworkChange([&] { ++second; });
    events.networkChanged();
    events.networkChanged();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace lh
