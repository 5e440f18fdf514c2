// The real program is killed with SIGKILL at random moments while it saves level 1 over and
// over, and what it leaves in its save folder is looked at after every kill: each store must
// read back as a whole saved game the program really wrote (the one before the save that
// was cut short or the one after it), never a mix, never unreadable, and never older than a
// save the program had already reported done. Half-written temporary files may be left
// next to it; they must never be taken for the store.
//
// The kills go on for LH_KILL_SECONDS seconds (60 by default); LH_KILL_SEED fixes the
// random moments' seed (the program's timing still varies from run to run).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "app/worker_count.h"
#include "engine/level_test_access.h"
#include "platform/file_store.h"
#include "tests/support/scratch.h"

extern char** environ;

namespace lh::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

const std::string kStore = "Lanternhall_01";
const std::string L1 = "StartGameMc/MainGameMc1/";

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

fs::path scratch(const std::string& what) {
    static std::atomic<int> counter{0};
    fs::path dir = ::lh::test::ScratchRoot::path() /
                   ("lh-kill-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// From start-up to level 1's intro page.
const char* kToIntroPage =
    "wait 4000\n"
    "tap-clip play_btn\n"
    "tap-clip next_btns\n"
    "tap-clip L1\n"
    "wait 3000\n";

// A new game of level 1, then room turns and a second of play between saves: every save
// holds a higher score and a lower time count than the one before, so no two saves are
// alike. Most saves come from going to the background; every tenth round leaves by the
// home dialog (which saves too) and continues the saved game from the intro page. Each
// save is followed by a dump, which tells the test which saves have completed.
std::string saveLoopScript(int rounds) {
    std::string s = kToIntroPage;
    s += "tap-clip " + L1 + "Play_level\n";
    for (int i = 1; i <= rounds; ++i) {
        for (const char* arrow : {"RightBtn", "LeftBtn"}) {
            s += "tap-clip " + L1 + arrow + "\nwait 1000\ndeactivate\ndump\nactivate\n";
        }
        if (i % 10 == 0) {
            s += "wait 1000\ntap-clip " + L1 + "HOME_BTN\n";
            s += "tap-clip " + L1 + "HomeMc/hmeYesBtn\ndump\n";
            s += "tap-clip L1\nwait 3000\n";
            s += "tap-clip " + L1 + "LOADBTN\n";
        }
    }
    return s;
}

// The program started on a script, its standard output read as it comes.
class Program {
public:
    Program(const fs::path& script, const fs::path& dataDir, const fs::path& errFile) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> args = {LH_PROGRAM, "--headless", "--script", script.string(), "--data-dir",
                                         dataDir.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = ::posix_spawn(&pid_, LH_PROGRAM, &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        ::close(fds[1]);
        out_ = fds[0];
        if (rc != 0) {
            ::close(out_);
            throw std::runtime_error(std::string("cannot start ") + LH_PROGRAM + ": " + std::strerror(rc));
        }
        ::fcntl(out_, F_SETFL, O_NONBLOCK);
        started_ = Clock::now();
    }
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    int fd() const { return out_; }
    Clock::time_point started() const { return started_; }
    // Takes what the program has written so far; false once its output has ended.
    bool read() {
        char buf[64 * 1024];
        for (;;) {
            ssize_t n = ::read(out_, buf, sizeof buf);
            if (n > 0) {
                text_.append(buf, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            return n < 0 && errno == EAGAIN;
        }
    }
    // Kills the program (when it still runs); gives true when the kill is what ended it.
    bool kill() {
        bool killed = ::kill(pid_, SIGKILL) == 0;
        finish();
        return killed && WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL;
    }
    // Waits for the program's end, reading its output meanwhile so that it never blocks on
    // a full pipe, and takes the rest of it.
    void finish() {
        while (read()) {
            pollfd p{out_, POLLIN, 0};
            ::poll(&p, 1, 100);
        }
        if (pid_ > 0) {
            while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
            }
            pid_ = -1;
        }
    }
    int status() const { return status_; }
    const std::string& output() const { return text_; }
    // The complete lines written so far (a line cut short by a kill is not one).
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t nl; (nl = text_.find('\n', start)) != std::string::npos; start = nl + 1)
            out.push_back(text_.substr(start, nl - start));
        return out;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = 0;
    std::string text_;
    Clock::time_point started_;
};

// The level 1 store as each dump line shows it (null for none).
std::vector<json> savesOf(const std::vector<std::string>& lines) {
    std::vector<json> out;
    for (const auto& line : lines) out.push_back(json::parse(line)["stores"][kStore]);
    return out;
}

// Checks a save folder the way the game reads it when it starts: through the file stores and
// level 1's own check of its saved game (the one it makes when the player continues), on a level 1 that stands at
// its intro page in a game of the test's own.
class LevelCheck {
public:
    LevelCheck() {
        runner::Runner r(game_, out_);
        r.run(runner::parseScript(kToIntroPage));
        level_ = levelTestAccess(game_.game.shell().builtLevel(1));
        if (!level_) throw std::runtime_error("level 1 did not come up for the check");
    }
    ~LevelCheck() { fs::remove_all(dir_); }

    // What is wrong with the folder's level 1 store; empty when it is absent, empty or a
    // saved game the level accepts. A damaged store is moved aside by the check, as the
    // game would.
    std::string problem(const fs::path& dataDir) {
        std::error_code ec;
        if (!fs::exists(dataDir, ec)) return {};  // killed before it made its folder: no store
        std::ostringstream messages;
        FileStoreProvider stores(dataDir, messages);
        auto store = stores.open(kStore);
        if (!messages.str().empty()) return messages.str();
        if (store->empty()) return {};
        bool loaded = level_->loadFrom(store);
        if (!loaded) return "level 1 refuses the saved game: " + messages.str();
        return {};
    }

private:
    fs::path dir_ = scratch("check");
    HeadlessGame game_{dir_};
    std::ostringstream out_;
    std::unique_ptr<LevelTestAccess> level_;
};

// One run of the program on a fresh folder; what was found after it ended.
struct Outcome {
    bool killed = false;
    bool tempLeft = false;  // a temporary file of an unfinished save is there
    int saveIndex = 0;      // which save the store holds: 0 none, n the n-th of the script
    std::vector<std::string> problems;
};

// The saves the script makes, in order, each told apart by its text.
struct SaveLog {
    std::vector<json> saves;  // [0] none; [n] the n-th save
    std::map<std::string, int> indexOf;

    explicit SaveLog(const std::vector<json>& dumped) {
        saves.push_back(json());
        for (const json& s : dumped) {
            saves.push_back(s);
            indexOf[s.dump()] = static_cast<int>(saves.size()) - 1;
        }
    }
};

bool isTempName(const std::string& name) {
    const std::string stem = kStore + ".json.tmp-";
    return name.size() == stem.size() + 6 && name.rfind(stem, 0) == 0;
}

Outcome inspect(Program& run, bool killed, const fs::path& dataDir, const fs::path& errFile, const SaveLog& log,
                LevelCheck& check) {
    Outcome o;
    o.killed = killed;
    auto fail = [&](const std::string& what) { o.problems.push_back(what); };
    if (!killed && !(WIFEXITED(run.status()) && WEXITSTATUS(run.status()) == 0))
        fail("the program ended by itself with status " + std::to_string(run.status()) + ": " + readFile(errFile));
    std::string err = readFile(errFile);
    if (!err.empty()) fail("the program wrote to standard error: " + err);

    // Each save the program reported done must be the one the script makes at that point.
    std::vector<json> reported;
    try {
        reported = savesOf(run.lines());
    } catch (const std::exception& e) {
        fail(std::string("a dump line does not read as JSON: ") + e.what());
    }
    for (size_t i = 0; i < reported.size(); ++i) {
        if (i + 1 >= log.saves.size() || reported[i] != log.saves[i + 1]) {
            fail("save " + std::to_string(i + 1) + " differs from the same save of the reference run");
            break;
        }
    }

    // A kill can come before the program has made its folder: that run left no store.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dataDir, ec)) {
        std::string name = e.path().filename().string();
        if (name == kStore + ".json") continue;
        if (isTempName(name)) {
            o.tempLeft = true;
            continue;
        }
        fail("unexpected file " + name + " in the save folder");
    }
    if (ec && ec != std::errc::no_such_file_or_directory)
        fail("the save folder " + dataDir.string() + " cannot be listed: " + ec.message());

    const fs::path file = dataDir / (kStore + ".json");
    if (fs::exists(file)) {
        std::string text = readFile(file);
        json saved = json::parse(text, nullptr, false);
        if (saved.is_discarded() || !saved.is_object()) {
            fail("the store is not a JSON object: " + text.substr(0, 200));
        } else if (!saved.empty()) {
            auto it = log.indexOf.find(saved.dump());
            if (it == log.indexOf.end()) fail("the store holds a state the program never saved: " + text.substr(0, 300));
            else o.saveIndex = it->second;
        }
    }
    if (o.saveIndex < static_cast<int>(reported.size()))
        fail("the store holds save " + std::to_string(o.saveIndex) + " although save " +
             std::to_string(reported.size()) + " was reported done");
    if (std::string why = check.problem(dataDir); !why.empty()) fail(why);
    return o;
}

TEST(KillWhileSaving, AKillBeforeTheFolderIsMadeIsARunWithNoStore) {
    const fs::path base = scratch("early");
    const fs::path script = base / "saves.txt";
    writeFile(script, saveLoopScript(1));
    const fs::path data = base / "data";
    Program run(script, data, base / "err.txt");
    const bool killed = run.kill();  // at once: long before start-up has made the folder
    ASSERT_TRUE(killed);
    ASSERT_FALSE(fs::exists(data));
    LevelCheck check;
    Outcome o = inspect(run, killed, data, base / "err.txt", SaveLog({}), check);
    EXPECT_EQ(o.problems, std::vector<std::string>{});
    EXPECT_EQ(o.saveIndex, 0);
    EXPECT_FALSE(o.tempLeft);
    EXPECT_FALSE(fs::exists(data)) << "looking at the run makes no folder";
    fs::remove_all(base);
}

TEST(KillWhileSaving, EveryStoreLeftBehindIsAWholeSaveTheProgramMade) {
    const fs::path base = scratch("run");
    // The folders go when the test ends, unless a run failed: then they stay to be looked at.
    struct Tidy {
        fs::path dir;
        bool keep = false;
        ~Tidy() {
            if (!keep) fs::remove_all(dir);
        }
    } tidy{base};
    const fs::path script = base / "saves.txt";
    writeFile(script, saveLoopScript(150));
    const fs::path prologue = base / "first-save.txt";
    writeFile(prologue, saveLoopScript(0) + "deactivate\n");

    // The reference run: every save the script makes, with nothing killed.
    const auto refStart = Clock::now();
    Program reference(script, base / "reference", base / "reference.err");
    reference.finish();
    const double fullMs = Ms(Clock::now() - refStart).count();
    ASSERT_TRUE(WIFEXITED(reference.status()) && WEXITSTATUS(reference.status()) == 0)
        << "the save loop script fails on its own: " << readFile(base / "reference.err");
    const SaveLog log(savesOf(reference.lines()));
    ASSERT_EQ(log.saves.size(), 1u + 150 * 2 + 15);
    ASSERT_EQ(log.indexOf.size(), log.saves.size() - 1) << "two saves of the script are alike";
    ASSERT_EQ(json::parse(readFile(base / "reference" / (kStore + ".json"))), log.saves.back());

    // How long the program takes to reach its first save, so that kills fall mostly among saves.
    std::vector<double> toFirst;
    for (int i = 0; i < 3; ++i) {
        fs::remove_all(base / "prologue");
        const auto t = Clock::now();
        Program r(prologue, base / "prologue", base / "prologue.err");
        r.finish();
        toFirst.push_back(Ms(Clock::now() - t).count());
    }
    std::sort(toFirst.begin(), toFirst.end());
    const double firstSaveMs = toFirst[1];
    // Kills fall from a little before the first save to a quarter of a second (or half the
    // start-up, when that is longer, as under the sanitizers) after it.
    const double spanMs = std::min(fullMs - firstSaveMs, std::max(250.0, firstSaveMs / 2));

    LevelCheck check;
    const unsigned seed = static_cast<unsigned>(envInt("LH_KILL_SEED", static_cast<int>(std::random_device{}())));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> killAt(firstSaveMs * 0.9, firstSaveMs + spanMs);
    const auto budget = std::chrono::seconds(envInt("LH_KILL_SECONDS", 60));
    // As many programs in flight as the test may use cores (LH_JOBS or its affinity), up to six.
    const int slots = std::clamp(workerCount().count, 1, 6);

    struct Slot {
        fs::path dir, data, err;
        std::unique_ptr<Program> run;
        Clock::time_point killTime;
    };
    std::vector<Slot> inFlight(static_cast<size_t>(slots));
    for (int i = 0; i < slots; ++i) {
        auto& s = inFlight[static_cast<size_t>(i)];
        s.dir = base / ("slot" + std::to_string(i));
        s.data = s.dir / "data";
        s.err = s.dir / "err.txt";
        fs::create_directories(s.dir);
    }

    int runs = 0, kills = 0, midSave = 0, savedWhenKilled = 0, maxIndex = 0;
    std::vector<std::string> failures;
    fs::path leftWithTemp;  // a folder left by a kill holding a saved game and a temporary file
    const auto end = Clock::now() + budget;
    for (;;) {
        const auto now = Clock::now();
        bool any = false;
        for (auto& s : inFlight) {
            if (!s.run && now < end && failures.size() < 10) {
                fs::remove_all(s.data);
                s.run = std::make_unique<Program>(script, s.data, s.err);
                s.killTime = s.run->started() + std::chrono::microseconds(static_cast<long>(killAt(rng) * 1000));
                ++runs;
            }
            any = any || s.run;
        }
        if (!any) break;

        std::vector<pollfd> fds;
        auto wake = end + std::chrono::hours(1);
        for (auto& s : inFlight)
            if (s.run) {
                fds.push_back({s.run->fd(), POLLIN, 0});
                wake = std::min(wake, s.killTime);
            }
        int wait = static_cast<int>(std::max(0.0, Ms(wake - Clock::now()).count()));
        ::poll(fds.data(), fds.size(), wait);

        for (auto& s : inFlight) {
            if (!s.run) continue;
            bool running = s.run->read();
            bool due = Clock::now() >= s.killTime;
            if (running && !due) continue;
            bool killed = running && s.run->kill();
            if (!killed) s.run->finish();
            Outcome o = inspect(*s.run, killed, s.data, s.err, log, check);
            kills += o.killed;
            midSave += o.killed && o.tempLeft;
            savedWhenKilled += o.killed && o.saveIndex > 0;
            maxIndex = std::max(maxIndex, o.saveIndex);
            for (const auto& p : o.problems) failures.push_back("run " + std::to_string(runs) + ": " + p);
            if (!o.problems.empty()) {
                s.run.reset();
                fs::rename(s.dir, base / ("failed-" + std::to_string(failures.size())));
                fs::create_directories(s.dir);
                continue;
            }
            if (o.killed && o.tempLeft && o.saveIndex > 0) {
                fs::remove_all(base / "left-with-temp");
                fs::rename(s.data, base / "left-with-temp");
                leftWithTemp = base / "left-with-temp";
            }
            s.run.reset();
        }
    }

    std::cout << "kill test: " << runs << " runs, " << kills << " killed (seed " << seed << "), " << midSave
              << " in the middle of a save (a temporary file left), " << savedWhenKilled
              << " with a saved game in place, saves reached up to " << maxIndex << " of " << log.saves.size() - 1
              << "; first save after " << firstSaveMs << " ms, kills up to " << firstSaveMs + spanMs
              << " ms after the start, " << slots << " at a time\n";
    for (const auto& f : failures) ADD_FAILURE() << f;
    if (!failures.empty()) {
        tidy.keep = true;
        ADD_FAILURE() << "the folders of the failed runs are kept under " << base;
        return;
    }
    EXPECT_GT(savedWhenKilled, 0) << "no kill came while the program was saving";

    // The game started again on a folder a kill left (with a temporary file, and one more
    // half-written one planted beside it) continues the saved game and nothing else.
    if (leftWithTemp.empty()) {
        leftWithTemp = base / "left-with-temp";
        fs::create_directories(leftWithTemp);
        writeFile(leftWithTemp / (kStore + ".json"), log.saves[5].dump());
    }
    const json saved = json::parse(readFile(leftWithTemp / (kStore + ".json")));
    const std::string half = log.saves.back().dump();
    writeFile(leftWithTemp / (kStore + ".json.tmp-zzzzzz"), half.substr(0, half.size() / 2));
    const fs::path resume = base / "resume.txt";
    writeFile(resume, std::string(kToIntroPage) + "expect-clip " + L1 + "LOADBTN frame 2\n" + "tap-clip " + L1 +
                          "LOADBTN\n" + "expect level.Score " + saved["Score"].dump() + "\n" +
                          "expect level.TIMECNT " + saved["TIMECNT"].dump() + "\n" + "expect level.GME_FRAME " +
                          saved["GME_FRAME"].dump() + "\n");
    Program again(resume, leftWithTemp, base / "resume.err");
    again.finish();
    EXPECT_TRUE(WIFEXITED(again.status()) && WEXITSTATUS(again.status()) == 0) << readFile(base / "resume.err");
    EXPECT_EQ(readFile(base / "resume.err"), "");
    for (const auto& e : fs::directory_iterator(leftWithTemp))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace lh::test
