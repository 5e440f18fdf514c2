/*
 * Checks how settings text and settings files become a Settings value. parseSettings reads key and
 * value lines over the defaults and adds a SettingsProblem for what it refuses, while loadSettings
 * first decides whether the path may be read at all. The level table passed in decides which
 * walkthrough keys exist, and a list of folders decides which file addresses count as the game's
 * own pages. Problems are checked mostly through describe, which puts the file name and, for a bad
 * line, its number in front of the reason.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "levels/registry.h"
#include "shell/settings.h"
#include "tests/support/scratch.h"

namespace lh {
namespace {

TEST(Settings, ReadsEveryKeyOverTheDefaults) {
    std::vector<SettingsProblem> problems;
    // Spaces around the equals sign are optional, as the second address shows, and a line starting
    // with # is skipped.
    Settings s = parseSettings(
        "# the maker's addresses\n"
        "privacy_policy_url = https://example.com/p\n"
        "walkthrough_url_2=http://example.com/w2\n"
        "banner_unit_id = b-1\n"
        "interstitial_unit_id = i-1\n"
        "rewarded_unit_id = r-1\n"
        "ads = simulated\n"
        "ad_load_ms = 250\n"
        "sound = off\n",
        problems, gameLevels());
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.privacyPolicyUrl, "https://example.com/p");
    // The list counts from 0, so walkthrough_url_2 belongs to the entry at index 1.
    EXPECT_EQ(s.walkthroughUrl(gameLevels()[1]), "http://example.com/w2");
    EXPECT_EQ(s.walkthroughUrl(gameLevels()[0]), "") << "no own pages: none by default";
    EXPECT_EQ(s.bannerUnitId, "b-1");
    EXPECT_TRUE(s.simulatedAds);
    EXPECT_EQ(s.adLoadMs, 250);
    EXPECT_FALSE(s.soundOn);
    EXPECT_TRUE(Settings{}.soundOn) << "sound is on unless the settings turn it off";
    EXPECT_FALSE(Settings{}.simulatedAds) << "no advert network unless the settings ask for the simulated one";
}

// The walkthrough settings are the ones the level table names, one per level.
TEST(Settings, WalkthroughSettingsAreThoseOfTheLevelsThereAre) {
    // An invented table proves that the keys come from the levels passed in: walkthrough_url_1 is
    // known with the game's own table but unknown with this one.
    LevelRegistry levels = {{.number = 1, .walkthroughSetting = "walkthrough_url_a", .walkthroughPage = "a/index.html"},
                            {.number = 2, .walkthroughSetting = "walkthrough_url_b", .walkthroughPage = "b/index.html"}};
    std::vector<SettingsProblem> problems;
    Settings s = parseSettings("walkthrough_url_b = https://example.com/b\nwalkthrough_url_1 = https://example.com/1\n",
                               problems, levels);
    // The folder is set after parsing and still takes effect, because the address is put together
    // when it is asked for. Code that sets up the settings may therefore fill it in late.
    s.ownPages = "file:///opt/game/";
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].key, "walkthrough_url_1");
    EXPECT_EQ(problems[0].why, "unknown setting");
    EXPECT_EQ(s.walkthroughUrl(levels[0]), "file:///opt/game/a/index.html") << "a level the settings do not name keeps its own";
    EXPECT_EQ(s.walkthroughUrl(levels[0], 7), "file:///opt/game/a/index.html#step-7") << "its own page opens at the step";
    EXPECT_EQ(s.walkthroughUrl(levels[1], 7), "https://example.com/b") << "an address the settings name opens as it is";
    EXPECT_EQ(s.privacyAddress(), "file:///opt/game/privacy/index.html");
}

TEST(Settings, BadValuesKeepTheDefaultAndSayWhichKeyAndWhy) {
    // The last field is a piece of the reason and not the full message.
    struct Case { const char* line; const char* key; const char* why; };
    const Case cases[] = {
        {"privacy_policy_url = file:///etc/passwd", "privacy_policy_url", "not one of the game's own pages"},
        {"privacy_policy_url = ftp://example.com/p", "privacy_policy_url", "not an http:// or https:// address"},
        {"walkthrough_url_1 = javascript:alert(1)", "walkthrough_url_1", "not an http:// or https:// address"},
        {"banner_unit_id = two words", "banner_unit_id", "without spaces"},
        {"ads = maybe", "ads", "'off' (no adverts) or 'simulated'"},
        // There is no real advert network to turn on.
        {"ads = on", "ads", "'off' (no adverts) or 'simulated'"},
        {"sound = quiet", "sound", "'on' or 'off'"},
        {"ad_load_ms = -5", "ad_load_ms", "whole number"},
        {"colour = blue", "colour", "unknown setting"},
        {"just words", "", "expected 'key = value'"},
    };
    for (const Case& c : cases) {
        std::vector<SettingsProblem> problems;
        Settings s = parseSettings(std::string("\n") + c.line + "\n", problems, gameLevels());
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_EQ(problems[0].line, 2) << c.line;
        EXPECT_EQ(problems[0].key, c.key) << c.line;
        std::string text = problems[0].describe("game.conf");
        EXPECT_NE(text.find(c.why), std::string::npos) << text;
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this is a test for a prefix.
        EXPECT_EQ(text.rfind("game.conf:2: ", 0), 0u) << text;
        EXPECT_EQ(s.privacyPolicyUrl, Settings{}.privacyPolicyUrl);
    }
}

TEST(Settings, MissingFileIsOneProblemAndTheDefaults) {
    std::vector<SettingsProblem> problems;
    // A missing file does not throw: the caller gets usable defaults and one problem to report.
    Settings s = loadSettings("/nonexistent/lanternhall.conf", problems, gameLevels());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(s.rewardedUnitId, Settings{}.rewardedUnitId);
}

// A settings file as it may be handed over: only a regular file of at most 1 MiB is read,
// anything else is one problem saying what is wrong, and the settings it was read over.
TEST(Settings, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
    // The process id keeps test runs going on at the same time out of each other's folder, and the
    // removal below clears what an earlier run with the same id may have left.
    const auto dir = ::lh::test::ScratchRoot::path() / ("lh-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder");
    // The text begins with a valid setting before the filling. If a refused file were parsed after
    // all, simulatedAds would turn true and the check below would catch it.
    auto write = [&](const char* name, std::size_t bytes) {
        std::string text = "ads = simulated\n";
        text.resize(bytes, '#');  // the rest is one long comment
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    const std::string fifo = (dir / "pipe").string();
    // Without the pipe its case would report a missing file instead, so the test stops here if it
    // cannot be made.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case { std::string path; const char* why; };
    const Case refused[] = {
        {(dir / "folder").string(), "it is a folder, not a settings file"},
        {"/dev/zero", "it is not a regular file"},  // would read without end
        {"/dev/null", "it is not a regular file"},
        {fifo, "it is not a regular file"},          // would wait for a writer
        {write("big.conf", kMaxSettingsBytes + 1), "larger than 1 MiB"},
        {(dir / "missing.conf").string(), "no such file"},
    };
    for (const Case& c : refused) {
        std::vector<SettingsProblem> problems;
        Settings before;
        // A value set by hand shows whether the result was built on the settings passed in or on
        // fresh defaults.
        before.adLoadMs = 123;
        Settings s = loadSettings(c.path, problems, gameLevels(), {}, before);
        ASSERT_EQ(problems.size(), 1u) << c.path;
        const std::string said = problems[0].describe(c.path);
        // The path is followed directly by a colon and a space, with no line number, since the
        // problem concerns the file as a whole.
        EXPECT_EQ(said.rfind(c.path + ": ", 0), 0u) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        EXPECT_NE(said.find("the settings in it are not used"), std::string::npos) << said;
        EXPECT_FALSE(s.simulatedAds) << c.path;
        EXPECT_EQ(s.adLoadMs, 123) << "what was read before stays: " << c.path;
    }
    std::vector<SettingsProblem> problems;
    // A file of exactly the limit is accepted, while one byte more was refused above, so the bound
    // is inclusive.
    EXPECT_TRUE(loadSettings(write("limit.conf", kMaxSettingsBytes), problems, gameLevels()).simulatedAds);
    EXPECT_TRUE(problems.empty());
    std::filesystem::remove_all(dir);
}

// A file address is taken where it names one of the game's own pages, and only there.
TEST(Settings, FileAddressesAreTakenOnlyForTheGamesOwnPages) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("lh-settings-pages-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "share" / "privacy");
    fs::create_directories(dir / "home");
    // Both files really exist, so a refusal below is due to where the file lies and not to its
    // absence.
    std::ofstream(dir / "share" / "privacy" / "index.html") << "<p>saved on this device</p>\n";
    std::ofstream(dir / "home" / "notes.html") << "<p>someone's notes</p>\n";
    const std::string own = "file://" + (dir / "share" / "privacy" / "index.html").string();
    struct Case { std::string url; bool taken; };
    // The second address begins with the permitted folder but climbs out of it through "..", so
    // comparing the text of the paths would not do. The last one names a host and is refused
    // although its path is the permitted page.
    const Case cases[] = {
        {own, true},
        {"file://" + (dir / "share" / "privacy" / ".." / ".." / "home" / "notes.html").string(), false},
        {"file://" + (dir / "home" / "notes.html").string(), false},
        {"file:///etc/passwd", false},
        {"file://localhost" + (dir / "share" / "privacy" / "index.html").string(), false},
    };
    for (const Case& c : cases) {
        std::vector<SettingsProblem> problems;
        // The last argument lists the folders whose files count as the game's own pages.
        Settings s = parseSettings("privacy_policy_url = " + c.url + "\n", problems, gameLevels(), {dir / "share"});
        EXPECT_EQ(s.privacyPolicyUrl, c.taken ? c.url : Settings{}.privacyPolicyUrl) << c.url;
        ASSERT_EQ(problems.size(), c.taken ? 0u : 1u) << c.url;
        // The wording is checked just for refused addresses without a host part; for the localhost
        // one the single problem and the kept default are enough.
        if (!c.taken && c.url.rfind("file:///", 0) == 0) {
            EXPECT_NE(problems[0].why.find("not one of the game's own pages (a file under " + (dir / "share").string()),
                      std::string::npos) << problems[0].why;
        }
    }
    std::vector<SettingsProblem> problems;
    // The same address that was taken above is refused once no folder is given, so the permission
    // rests on the list and not on the address.
    parseSettings("privacy_policy_url = " + own + "\n", problems, gameLevels());
    ASSERT_EQ(problems.size(), 1u) << "without the game's folders no file is taken";
    fs::remove_all(dir);
}

// Bad text is quoted back escaped, so a settings file cannot drive the terminal it is
// reported on; printable text (also beyond ASCII) is shown as it is.
TEST(Settings, BadTextIsQuotedEscaped) {
    struct Case { std::string line; std::string shown; };
    // Some literals are split in two because a hex escape in C++ takes in as many hex digits as
    // follow: "\x9b" and "31m" written together would be read as one number. A backslash typed in
    // the file comes back doubled, so it cannot be mistaken for an escape added by the report.
    const Case cases[] = {
        {"ads = \x1b[2J\x1b]0;title\x07", "found '\\x1b[2J\\x1b]0;title\\x07'"},
        {"privacy_policy_url = \x1b[31mhttp\x7f", "'\\x1b[31mhttp\\x7f' is not"},
        {"\x1b[5m = 1", "'\\x1b[5m': unknown setting"},
        {"words \x08\x08\x08", "found 'words \\x08\\x08\\x08'"},
        {"ad_load_ms = \xc2\x9b" "31m", "found '\\xc2\\x9b31m'"},  // a C1 control spelt in UTF-8
        {"ad_load_ms = \x9b" "31m\xff", "found '\\x9b31m\\xff'"},  // bytes that are not UTF-8
        {"ads = s\\u00e9 s\xc3\xa9 \xe2\x9c\x93", "found 's\\\\u00e9 s\xc3\xa9 \xe2\x9c\x93'"},
        // Marks that turn or hide the text around them: a right-to-left override, an
        // isolate, a zero-width space, a byte-order mark within the text.
        {"ads = evil\xe2\x80\xaetxt.exe", "found 'evil\\u{202e}txt.exe'"},
        {"ads = a\xe2\x81\xa6" "b\xe2\x80\x8b" "c\xef\xbb\xbf", "found 'a\\u{2066}b\\u{200b}c\\u{feff}'"},
    };
    for (const Case& c : cases) {
        std::vector<SettingsProblem> problems;
        parseSettings(c.line + "\n", problems, gameLevels());
        // Even the test's own failure messages are escaped, or a failing case would send its
        // control characters to the terminal.
        ASSERT_EQ(problems.size(), 1u) << escapedText(c.line);
        const std::string said = problems[0].describe("game.conf");
        EXPECT_NE(said.find(c.shown), std::string::npos) << escapedText(said);
        // The character is taken as unsigned so that the bytes of printable UTF-8 text, which are
        // 0x80 and above, do not turn negative and count as control characters.
        for (unsigned char ch : said) EXPECT_FALSE(ch < 0x20 || ch == 0x7f) << escapedText(said);
    }
}

// A byte-order mark before the first key is not part of it.
TEST(Settings, AByteOrderMarkAtTheStartIsSkipped) {
    std::vector<SettingsProblem> problems;
    Settings s = parseSettings("\xef\xbb\xbfsound = off\nads = simulated\n", problems, gameLevels());
    // The streamed part is evaluated just when the check fails, so the first problem is not read
    // from an empty list.
    EXPECT_TRUE(problems.empty()) << problems[0].describe("game.conf");
    EXPECT_FALSE(s.soundOn);
    EXPECT_TRUE(s.simulatedAds);
}

// However large or bad the file, the report stays short: a line is quoted up to 200
// characters, and of many bad lines the first 20 are told and the rest counted.
TEST(Settings, ReportsStayShort) {
    std::vector<SettingsProblem> problems;
    // 1 << 20 is 1048576, the length the message must give. The text goes straight to the parser,
    // so the size limit for files plays no part here.
    parseSettings("ads = " + std::string(1 << 20, 'x') + "\n", problems, gameLevels());
    ASSERT_EQ(problems.size(), 1u);
    const std::string said = problems[0].describe("game.conf");
    EXPECT_NE(said.find("found '" + std::string(200, 'x') + "'... (1048576 characters in all)"), std::string::npos) << said.size();
    EXPECT_LT(said.size(), 400u);

    // The list still holds the problem from the first half, and the count below has to start from
    // zero.
    problems.clear();
    std::string many;
    for (int i = 1; i <= 500; ++i) many += "bad line " + std::to_string(i) + "\n";
    parseSettings(many, problems, gameLevels());
    ASSERT_EQ(problems.size(), 21u);
    EXPECT_NE(problems[19].describe("game.conf").find("game.conf:20: expected 'key = value', found 'bad line 20'"), std::string::npos);
    EXPECT_EQ(problems[20].describe("game.conf"), "game.conf:21: 480 more bad lines from here on are not shown");
}

}  // namespace
}  // namespace lh
