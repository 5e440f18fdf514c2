// The window's settings files (the configuration folders, then --settings) and the words of
// its instructions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/game.h"
#include "app/device_words.h"
#include "app/settings_files.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

// Stands in for the process's variables, so a test neither depends on the player's settings nor
// changes them. The returned function owns the map, and the pointers it hands out last only as
// long as that function object. As with `getenv`, a name that is not set gives null, while one set
// to nothing gives an empty string; the cases below use both.
Environment environment(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

// The list of system folders names the most important first, but files are read so that later ones
// win, hence the reversal. `/first:relative::/second` loses its relative and empty entries,
// leaving `/second` and then `/first`; the user's own folder and the given file follow. An empty
// list counts as unset and falls back to `/etc/xdg`, and with neither HOME nor XDG_CONFIG_HOME
// there is no user's file at all.
TEST(SettingsFiles, SystemFoldersFromTheLeastImportantThenTheUsersThenTheGivenFile) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string given;
        // In reading order: the last one has the final word.
        std::vector<fs::path> files;
    };
    const Case cases[] = {
        {{{"HOME", "/home/p"}}, "", {"/etc/xdg/lanternhall/settings.conf", "/home/p/.config/lanternhall/settings.conf"}},
        {{{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_CONFIG_DIRS", "/first:relative::/second"}},
         "my.conf",
         {"/second/lanternhall/settings.conf", "/first/lanternhall/settings.conf", "/cfg/lanternhall/settings.conf",
          "my.conf"}},
        // A folder that is not absolute is passed over, and ~/.config taken instead.
        {{{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_CONFIG_DIRS", ""}},
         "",
         {"/etc/xdg/lanternhall/settings.conf", "/home/p/.config/lanternhall/settings.conf"}},
        {{}, "", {"/etc/xdg/lanternhall/settings.conf"}},
    };
    for (const Case& c : cases) EXPECT_EQ(settingsFiles(c.given, environment(c.env)), c.files) << c.given;
}

// A scratch folder named by process id. It is cleared at the start as well as at the end, since a
// run that was killed may have left one under the same number. The folder itself appears only with
// the first `write`.
struct Folder {
    fs::path dir = fs::temp_directory_path() / ("lh-start-settings-" + std::to_string(::getpid()));
    Folder() { fs::remove_all(dir); }
    ~Folder() { fs::remove_all(dir); }
    void write(const fs::path& file, const std::string& text) const {
        // An output stream does not make missing folders; without this the write would fail
        // silently and the file would simply be absent.
        fs::create_directories((dir / file).parent_path());
        std::ofstream(dir / file) << text;
    }
};

// Later files override earlier ones key by key; what a file does not name stays.
TEST(StartSettings, EachFileOverridesTheOnesReadBeforeIt) {
    Folder f;
    f.write("etc/lanternhall/settings.conf", "ads = simulated\nad_load_ms = 100\nprivacy_policy_url = https://a.example/\n");
    f.write("home/lanternhall/settings.conf", "ad_load_ms = 200\nsound = loud\n");
    f.write("given.conf", "privacy_policy_url = https://b.example/\n");
    // `none` is never created, which makes it the configuration folder without a settings file.
    auto env = environment({{"XDG_CONFIG_DIRS", (f.dir / "etc").string() + ":" + (f.dir / "none").string()},
                            {"XDG_CONFIG_HOME", (f.dir / "home").string()}});
    StartSettings s = readStartSettings((f.dir / "given.conf").string(), env, {});
    // Each value comes from a different file: `ads` stands only in the system file, the load time
    // goes from 100 to 200 in the user's file, and the given file replaces the address.
    EXPECT_TRUE(s.settings.simulatedAds);
    EXPECT_EQ(s.settings.adLoadMs, 200);
    EXPECT_EQ(s.settings.privacyPolicyUrl, "https://b.example/");
    ASSERT_EQ(s.problems.size(), 1u) << "a folder without the file is no problem";
    // `rfind` with position 0 tests for a prefix. The problem names the file and its second line,
    // and the good first line of that file still took effect above.
    EXPECT_EQ(s.problems[0].rfind((f.dir / "home/lanternhall/settings.conf").string() + ":2: 'sound'", 0), 0u)
        << s.problems[0];

    StartSettings missing = readStartSettings((f.dir / "missing.conf").string(), env, {});
    // The complaint about `sound` comes again, as the user's file is read again, so the missing
    // file is the second problem.
    ASSERT_EQ(missing.problems.size(), 2u) << "the --settings file must be there";
    EXPECT_NE(missing.problems[1].find("missing.conf: there is no such file"), std::string::npos) << missing.problems[1];
    EXPECT_EQ(missing.settings.adLoadMs, 200) << "the files read before it still count";
}

TEST(PointerWords, TheWindowsInstructionsSayClickWhereThePhonesSayTap) {
    Library art = loadArt(defaultAssetDir());
    // Reads the texts afresh at each call, so the same lambda shows the art before and after the
    // rewording, which changes `art` in place.
    auto lines = [&] {
        std::string all;
        for (const TextElement& t : art.find("HowToPlay")->texts) all += t.text + "\n";
        return all;
    };
    // Has to stand before the first call of `lines`, which uses the found symbol without a test of
    // its own.
    ASSERT_NE(art.find("HowToPlay"), nullptr);
    ASSERT_NE(lines().find("\nTap anything"), std::string::npos) << lines();
    wordInstructionsForMouse(art);
    EXPECT_EQ(lines().find("Tap"), std::string::npos) << lines();
    EXPECT_NE(lines().find("\nClick anything in the room"), std::string::npos) << lines();
    EXPECT_NE(lines().find("\nClick an item to put it in your bag"), std::string::npos) << lines();
}

// With no advert network no video is promised before a locked room opens.
TEST(DeviceWords, WithoutAdvertsTheUnlockingPromisesNoVideo) {
    Library art = loadArt(defaultAssetDir());
    auto words = [&] {
        std::string all;
        // Both symbols go into one string, so a single search for a word covers the note and the
        // dialog together.
        for (const char* symbol : {"LevelSelectNote", "UnlockDialog"})
            for (const TextElement& t : art.find(symbol)->texts) all += t.text + "\n";
        return all;
    };
    // Without this the check after the rewording would also pass on art that never mentioned a
    // video.
    ASSERT_NE(words().find("video"), std::string::npos) << "the art as drawn promises one: " << words();
    wordUnlockingWithoutVideo(art);
    EXPECT_EQ(words().find("video"), std::string::npos) << words();
    EXPECT_NE(words().find("Rooms 2 and 3 open when you ask."), std::string::npos) << words();
}

}  // namespace
}  // namespace lh
