// Starting the window: one copy of the game per save folder, and no silent run without a
// display. The real program is started as a player would start it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/data_folder_lock.h"
#include "app/display_check.h"
#include "app/save_folder.h"
#include "tests/support/scratch.h"

extern char** environ;

namespace lh {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Scratch {
    fs::path dir = ::lh::test::ScratchRoot::path() / ("lh-desktop-start-" + std::to_string(::getpid()));
    Scratch() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() { fs::remove_all(dir); }
};

// The program with `args`, this process's environment less the display variables, plus
// `env`; its standard error goes to `err`.
class Program {
public:
    Program(std::vector<std::string> args, const std::vector<std::string>& env, const fs::path& err) {
        std::vector<std::string> vars;
        for (char** e = environ; *e; ++e) {
            std::string v = *e;
            bool drop = false;
            for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER="})
                drop = drop || v.rfind(name, 0) == 0;
            for (const std::string& set : env)  // a variable given replaces this process's own
                drop = drop || v.rfind(set.substr(0, set.find('=') + 1), 0) == 0;
            if (!drop) vars.push_back(v);
        }
        vars.insert(vars.end(), env.begin(), env.end());
        args.insert(args.begin(), LH_PROGRAM);
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        for (auto& v : vars) envp.push_back(v.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::posix_spawn(&pid_, LH_PROGRAM, &fa, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
    }
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    // The exit status once the program has ended by itself within `limit`; -1 when it was
    // still running then (it is killed).
    int exitWithin(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
};

const std::vector<std::string> kNoWindowOnPurpose = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

TEST(DataFolderLock, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    Scratch s;
    const fs::path data = s.dir / "saves";
    {
        DataFolderLock first(data);
        EXPECT_FALSE(first.inUse());
        EXPECT_EQ(first.problem(), "");
        DataFolderLock second(data);
        EXPECT_TRUE(second.inUse());
        EXPECT_NE(second.problem().find("the save folder " + data.string() + " is in use by another copy"),
                  std::string::npos)
            << second.problem();
        EXPECT_NE(second.problem().find("(process " + std::to_string(::getpid()) + ")"), std::string::npos)
            << second.problem();
    }
    DataFolderLock again(data);
    EXPECT_FALSE(again.inUse()) << again.problem();

    // A folder the game cannot use at all is not "in use": the stores say what is wrong.
    std::ofstream(s.dir / "file") << "x";
    DataFolderLock unusable(s.dir / "file");
    EXPECT_FALSE(unusable.inUse());
    EXPECT_NE(unusable.problem().find("cannot open the save folder"), std::string::npos) << unusable.problem();
}

// The lock is on the folder itself: whatever stands at the lock file's name, or none, a
// second copy finds the folder in use.
struct LockFileCase {
    const char* name;
    void (*before)(const fs::path& data);  // done to the folder before the first copy takes it
    void (*during)(const fs::path& data);  // done while the first copy holds it
};

void nothing(const fs::path&) {}

TEST(DataFolderLock, NothingAtTheLockFilesNameLetsASecondCopyIn) {
    const LockFileCase cases[] = {
        {"a symlink", [](const fs::path& d) { fs::create_symlink(d / "elsewhere", d / DataFolderLock::kFileName); }, nothing},
        {"a folder", [](const fs::path& d) { fs::create_directory(d / DataFolderLock::kFileName); }, nothing},
        {"deleted while held", nothing, [](const fs::path& d) { fs::remove(d / DataFolderLock::kFileName); }},
        {"replaced while held", nothing, [](const fs::path& d) {
             fs::remove(d / DataFolderLock::kFileName);
             std::ofstream(d / DataFolderLock::kFileName) << "1\n";
         }},
    };
    for (const LockFileCase& c : cases) {
        Scratch s;
        const fs::path data = s.dir / "saves";
        fs::create_directories(data);
        c.before(data);
        DataFolderLock first(data);
        EXPECT_FALSE(first.inUse()) << c.name << ": " << first.problem();
        c.during(data);
        DataFolderLock second(data);
        EXPECT_TRUE(second.inUse()) << c.name << ": " << second.problem();
        EXPECT_NE(second.problem().find("is in use by another copy"), std::string::npos) << c.name << ": " << second.problem();
    }
}

// A lock file left by a run as another user, that this player may not write: the folder is
// still found in use (the second copy runs as user 65534, as a player would).
TEST(DataFolderLock, ALockFileThePlayerMayNotWriteStillLocks) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to start the second copy as another user";
    Scratch s;
    const fs::path data = s.dir / "saves";
    fs::create_directories(data);
    fs::permissions(s.dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    DataFolderLock first(data);
    ASSERT_FALSE(first.inUse()) << first.problem();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        // A temporary folder the other user cannot pass through (TMPDIR made private) is no
        // test of the lock.
        if (::access(data.c_str(), R_OK | X_OK) != 0) ::_exit(4);
        DataFolderLock second(data);
        ::_exit(second.inUse() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 4) GTEST_SKIP() << "user 65534 cannot reach " << data << " (a private TMPDIR)";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second copy took a folder that is in use";
}

TEST(DesktopStart, ASecondCopyOnTheSameFolderSaysSoAndStops_TheHeadlessRunnerIsUnaffected) {
    Scratch s;
    const fs::path data = s.dir / "saves", state = s.dir / "state.json";
    Program first({"--data-dir", data.string(), "--state-file", state.string()}, kNoWindowOnPurpose, s.dir / "first.err");
    ASSERT_GT(first.pid(), 0);
    // The state file is written once the window runs, long after the folder was locked.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(state) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(state)) << readFile(s.dir / "first.err");

    Program second({"--data-dir", data.string()}, kNoWindowOnPurpose, s.dir / "second.err");
    EXPECT_EQ(second.exitWithin(std::chrono::seconds(60)), 1) << "the second copy ran on";
    const std::string said = readFile(s.dir / "second.err");
    EXPECT_NE(said.find("the save folder " + data.string() + " is in use by another copy of the game (process " +
                        std::to_string(first.pid()) + ")"),
              std::string::npos)
        << said;

    // The headless runner keeps its own folders and takes no lock.
    std::ofstream(s.dir / "script.txt") << "wait 4000\ntap-clip play_btn\n";
    Program runner({"--headless", "--script", (s.dir / "script.txt").string(), "--data-dir", data.string()}, {},
                   s.dir / "runner.err");
    EXPECT_EQ(runner.exitWithin(std::chrono::seconds(60)), 0) << readFile(s.dir / "runner.err");

    EXPECT_EQ(first.exitWithin(std::chrono::seconds(0)), -1) << "the first copy plays on: " << readFile(s.dir / "first.err");
}

// The save folder is the first place of the order that the game can make and write; any
// but the usual one is said, with why the ones before it were passed over.
TEST(SaveFolderChoice, FirstUsablePlaceInOrderAndSaidWhenNotTheUsualOne) {
    Scratch s;
    const fs::path own = fs::path("Lanternhall") / "lanternhall";
    const std::string xdg = (s.dir / "data").string(), home = (s.dir / "home").string(),
                      account = (s.dir / "account").string(), aFile = (s.dir / "a-file").string();
    std::ofstream(aFile) << "x";
    struct Case {
        const char* name;
        SaveFolderPlaces places;
        fs::path expected;
        const char* said;  // part of the note, or nullptr for none
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", {xdg, home, account, s.dir}, fs::path(xdg) / own, nullptr},
        {"HOME", {"", home, account, s.dir}, fs::path(home) / ".local/share" / own, nullptr},
        {"XDG_DATA_HOME a file", {aFile, home, account, s.dir}, fs::path(home) / ".local/share" / own,
         "under $XDG_DATA_HOME"},
        {"no HOME", {"", "", account, s.dir}, fs::path(account) / ".local/share" / own,
         "neither XDG_DATA_HOME nor HOME is set"},
        {"nothing usable", {aFile, aFile, "", s.dir}, s.dir / "lanternhall-saves",
         "in the folder the game was started from"},
    };
    for (const Case& c : cases) {
        const SaveFolder chosen = chooseSaveFolder(c.places);
        EXPECT_EQ(chosen.path, c.expected) << c.name;
        if (c.said) {
            EXPECT_NE(chosen.note.find("saved games go to " + c.expected.string()), std::string::npos) << c.name << ": " << chosen.note;
            EXPECT_NE(chosen.note.find(c.said), std::string::npos) << c.name << ": " << chosen.note;
        } else {
            EXPECT_EQ(chosen.note, "") << c.name;
        }
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.name;
    }
}

// The window started with XDG_DATA_HOME a file saves under HOME, not in the folder it was
// started from, and says where.
TEST(DesktopStart, AnUnusableDataHomeIsPassedOverAndSaid) {
    Scratch s;
    std::ofstream(s.dir / "a-file") << "x";
    const fs::path state = s.dir / "state.json";
    std::vector<std::string> env = kNoWindowOnPurpose;
    env.push_back("XDG_DATA_HOME=" + (s.dir / "a-file").string());
    env.push_back("HOME=" + (s.dir / "home").string());
    const bool strayBefore = fs::exists("lanternhall-saves");
    {
        Program game({"--state-file", state.string()}, env, s.dir / "err");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(state) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(fs::exists(state)) << readFile(s.dir / "err");
    }
    const fs::path expected = s.dir / "home/.local/share/Lanternhall/lanternhall";
    EXPECT_TRUE(fs::exists(expected / DataFolderLock::kFileName)) << "the game did not use " << expected;
    const std::string said = readFile(s.dir / "err");
    EXPECT_NE(said.find("lanternhall: saved games go to " + expected.string()), std::string::npos) << said;
    if (!strayBefore && fs::exists("lanternhall-saves")) {
        fs::remove_all("lanternhall-saves");
        ADD_FAILURE() << "the game saved in the folder it was started from";
    }
}

TEST(DesktopStart, WithNoDisplayTheGameSaysSoAndStops) {
    Scratch s;
    Program game({"--data-dir", (s.dir / "saves").string()}, {"SDL_AUDIODRIVER=dummy"}, s.dir / "err");
    EXPECT_EQ(game.exitWithin(std::chrono::seconds(60)), 1) << "the game ran on with no display";
    const std::string said = readFile(s.dir / "err");
    EXPECT_NE(said.find("lanternhall: no display was found"), std::string::npos) << said;
    EXPECT_NE(said.find("SDL_VIDEODRIVER="), std::string::npos) << "says how to run without one on purpose: " << said;
}

// The message box breaks a long message into lines that fit a screen, and keeps its words.
TEST(StartFailureBox, LinesAreBrokenAtSpacesAndALongListIsCut) {
    const std::string sentence = "the save folder /home/player/.local/share/Lanternhall/lanternhall/ is in use by another "
                                 "copy of the game (process 4302); close that one first";
    const std::string shown = messageBoxText(sentence);
    std::string joined = shown;
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    EXPECT_EQ(joined, sentence) << "only spaces become line breaks";
    std::size_t start = 0;
    for (std::size_t end; (end = shown.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 64u) << shown;
    const std::string word(100, 'x');
    EXPECT_EQ(messageBoxText("a " + word + " b"), "a\n" + word + "\nb") << "a word longer than a line stays whole";
    std::string list = "\nthe art lacks what the game needs:";
    for (int i = 0; i < 30; ++i) list += "\n  symbol " + std::to_string(i);
    const std::string cut = messageBoxText(list);
    EXPECT_EQ(std::count(cut.begin(), cut.end(), '\n'), 20) << cut;
    EXPECT_NE(cut.find("symbol 17\n... (standard error has the whole list)"), std::string::npos) << cut;
    EXPECT_EQ(messageBoxText("short"), "short");
}

}  // namespace
}  // namespace lh
