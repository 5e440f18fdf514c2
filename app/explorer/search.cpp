#include "search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include <fcntl.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lh::explore {

namespace {

namespace fs = std::filesystem;

// The table of seen states, shared by every process of the search: open addressing over
// 64-bit fingerprints, with the depth each was first (or best) reached at.
struct Shared {
    static constexpr std::size_t kSlots = std::size_t(1) << 22;
    std::atomic<long> states{0}, tried{0};
    std::atomic<int> running{0};
    std::atomic<bool> outOfTime{false}, full{false};
    std::atomic<long> crashed{0};  // processes of the search that died (a fault of the game)
    // One unit for each process that may compute at once. A process computing holds one;
    // a process blocked on a child it waits for has lent its unit to that child.
    sem_t cores;
    std::atomic<int> computing{0}, mostComputing{0};  // units taken now, and the most at once
    std::uint64_t slot[kSlots];
    int depth[kSlots];
};

struct Search {
    const Options* options = nullptr;
    const Answers* answers = nullptr;
    Shared* shared = nullptr;
    int logFd = -1;
    fs::path workDir;
    std::chrono::steady_clock::time_point start;
    Play* play = nullptr;
    int depth = 0;      // actions from the new game in this process
    int chain = 0;      // processes between this one and the one that played the path
    Lines path;         // the lines from a new game to this process's state
    int queueFd = -1;   // states left for a fresh process: "hash depth lines"
    bool ownsUnit = false;          // this process took a unit of its own (else it borrows its parent's)
    std::vector<pid_t> children;    // children running beside this process, waited for at its end
    // The state this process stands in, when a step is under way: the player's actions
    // taken inside the step, and whether the game waits to show the exit dialog.
    int inside = 0;
    int dialogDue = 0;
};

// The player's actions tried inside one step under way (the back key's wait for the exit
// dialog, or the input back on while a step runs): the second is played to rest.
constexpr int kMostInside = 2;

// A long line of forked processes makes every further fork slower (the kernel keeps each
// page's line of owners), so past this many a state is handed on: a fresh process plays its
// path from a new game and forks from there.
constexpr int kLongestChain = 24;

Search S;


// Every unit is taken and given back through these, which keep the count of processes
// computing at once (the summary's and the tests' check that the search keeps to its jobs).
void countTaken() {
    const int now = ++S.shared->computing;
    int most = S.shared->mostComputing.load();
    while (now > most && !S.shared->mostComputing.compare_exchange_weak(most, now)) {
    }
}

void takeUnit() {
    while (::sem_wait(&S.shared->cores) != 0) {
    }
    countTaken();
}

bool tryTakeUnit() {
    if (::sem_trywait(&S.shared->cores) != 0) return false;
    countTaken();
    return true;
}

void giveUnit() {
    --S.shared->computing;
    ::sem_post(&S.shared->cores);
}

// Claims the state for this process to expand; false when it was seen already (at this
// depth or nearer the start, where a depth bound applies).
bool claim(std::uint64_t h, int depth) {
    std::size_t i = h & (Shared::kSlots - 1);
    for (std::size_t probes = 0; probes < Shared::kSlots; ++probes, i = (i + 1) & (Shared::kSlots - 1)) {
        std::uint64_t expected = 0;
        if (__atomic_compare_exchange_n(&S.shared->slot[i], &expected, h, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST)) {
            __atomic_store_n(&S.shared->depth[i], depth, __ATOMIC_SEQ_CST);
            return true;
        }
        if (expected != h) continue;
        if (!S.options->depth) return false;
        // With a depth bound a state first reached late is expanded again when reached sooner.
        int seen = __atomic_load_n(&S.shared->depth[i], __ATOMIC_SEQ_CST);
        while (depth < seen)
            if (__atomic_compare_exchange_n(&S.shared->depth[i], &seen, depth, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST))
                return true;
        return false;
    }
    S.shared->full = true;
    return false;
}

void record(const std::string& line) {
    std::string l = line + "\n";
    // One write per record: appends from many processes never interleave within a line.
    if (::write(S.logFd, l.data(), l.size()) != static_cast<ssize_t>(l.size())) S.shared->full = true;
}

std::string hex(std::uint64_t h) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string joined(const Lines& lines) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "\x1f") + l;
    return out;
}

bool timeIsUp() {
    if (S.options->seconds <= 0) return false;
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - S.start).count() > S.options->seconds)
        S.shared->outOfTime = true;
    return S.shared->outOfTime;
}

// The saved games of a child to be: a copy of this process's, in a folder of its own, which
// the child's game reaches through /proc/self/cwd. The copy is made before the fork, as this
// process goes on playing (and saving) beside the child.
fs::path folderForChild(bool copy) {
    static long made = 0;
    fs::path dir = S.workDir / ("p" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    fs::create_directories(dir);
    std::error_code ec;
    if (copy)
        for (const auto& e : fs::directory_iterator(fs::current_path(), ec))
            if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename(), ec);
    return dir;
}

void enter(const fs::path& dir) {
    if (::chdir(dir.c_str()) != 0) _exit(3);
}

// Waits for the children running beside this process; while they run it computes nothing,
// so its unit goes back to the pool and, when it was borrowed, is taken again for the parent.
void waitForChildren() {
    if (S.children.empty()) return;
    giveUnit();
    for (pid_t c : S.children) {
        int status = 0;
        ::waitpid(c, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++S.shared->crashed;
    }
    S.children.clear();
    takeUnit();
}

[[noreturn]] void leave() {
    waitForChildren();
    if (S.ownsUnit) giveUnit();
    std::error_code ec;
    fs::path mine = fs::current_path(ec);
    if (!ec && mine.parent_path() == S.workDir) fs::remove_all(mine, ec);
    std::cout.flush();
    std::cerr.flush();
    _exit(0);
}

// Runs `body` in a child process holding a copy of this one's game: beside this one when a
// unit is free, else while this one waits for it.
template <typename F>
void inChild(F&& body) {
    std::cout.flush();
    std::cerr.flush();
    const fs::path dir = folderForChild(true);
    const bool beside = tryTakeUnit();
    pid_t pid = ::fork();
    if (pid < 0) {
        if (beside) giveUnit();
        S.shared->full = true;
        return;
    }
    if (pid == 0) {
        S.ownsUnit = beside;
        S.children.clear();
        enter(dir);
        ++S.chain;
        try {
            body();
        } catch (const std::exception& e) {
            // A line that could not be played (the clip went away): the action is not there.
        }
        leave();
    }
    if (beside) {
        S.children.push_back(pid);
        return;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++S.shared->crashed;
}

void expand(std::uint64_t h, bool mid);

StateKind kindNow(bool mid) { return mid ? StateKind{true, S.inside, S.dialogDue} : StateKind{}; }

// The game in this process has reached a state by `lines` from state `from`. The exit
// dialog up makes a state of its own, whatever else is under way.
void visit(std::uint64_t from, const Lines& lines, const std::string& how, bool mid) {
    S.path.insert(S.path.end(), lines.begin(), lines.end());
    if (S.play->exitDialogUp()) mid = true;
    if (!mid) {
        S.inside = 0;
        S.dialogDue = 0;
    }
    std::string fp = S.play->key(mid, S.inside, S.dialogDue);
    const std::uint64_t h = Play::hash(fp);
    const bool fresh = claim(h, S.depth);
    ++S.shared->tried;
    record("E " + hex(from) + " " + hex(h) + " " + (fresh ? "1 " : "0 ") + how + "\x1e" + joined(lines));
    if (!fresh) return;
    ++S.shared->states;
    const bool done = S.play->complete();
    record("N " + hex(h) + " " + std::to_string(S.depth) + (done ? std::string(" complete ") : " " + kindNow(mid).name() + " ") +
           S.play->progress() + (std::getenv("LH_EXPLORER_FINGERPRINTS") ? "\x1e" + fp : std::string()));
    if (done || S.play->game().device.app.ended() || S.play->ownSaveSetAside()) {
        record("X " + hex(h));
        return;
    }
    if (!mid && S.options->atEachRestState) inChild([] { S.options->atEachRestState(*S.play, S.path); });
    if ((S.options->depth && S.depth >= S.options->depth) || timeIsUp() || S.shared->full) {
        record("C " + hex(h));
        return;
    }
    if (S.chain >= kLongestChain) {
        std::string q = hex(h) + " " + std::to_string(S.depth) + " " + kindNow(mid).name() + " " + joined(S.path) + "\n";
        if (::write(S.queueFd, q.data(), q.size()) != static_cast<ssize_t>(q.size())) S.shared->full = true;
        return;
    }
    expand(h, mid);
}

std::string describe(const Action& a) {
    if (a.kind == Action::Kind::DialogAnswer)
        return a.lines.front() + (a.lines.size() > 1 ? ", killed, continue" : "");
    std::string out;
    for (const auto& l : a.lines) out += (out.empty() ? "" : "; ") + l;
    return out.empty() ? "let it run" : out;
}

// Whether the step under way, left to run, changes the level's progress (flags, taken items,
// items held): played to its end in a child, which answers by its exit status.
bool stepChangesProgress() {
    const fs::path dir = folderForChild(true);
    const std::string before = S.play->levelProgress();
    std::cout.flush();
    std::cerr.flush();
    pid_t pid = ::fork();
    if (pid < 0) return true;
    if (pid == 0) {
        enter(dir);
        int answer = 2;
        try {
            S.play->settle();
            answer = S.play->levelProgress() != before ? 0 : 1;
        } catch (const std::exception&) {
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
        _exit(answer);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return !WIFEXITED(status) || WEXITSTATUS(status) != 1;
}

// Plays the action and lets it come to rest. Around a step that locks input or waits and
// changes the level's progress (with --every-step: around every step that locks input or
// waits), each interruption is tried at the step's first frame, at each frame where the
// progress, the screen or the lock changed, and just after and just before each of its
// delayed steps' timers fire (at every frame with --every-frame). Only one
// interruption per step: within a step taken from a state reached by an interruption (the
// player has the input back while the first step still runs), none is tried again.
//
// The back key is played up to the exit dialog: the state where the game waits to show it
// (the advert closed, the input on) is one of its own, and so is the dialog; the dialog's
// answers lead on, to a state of its own again when the input is back while a step the
// player started in the wait still runs.
void tryAction(std::uint64_t h, const Action& a, bool fromMid) {
    ++S.depth;
    if (fromMid && a.kind != Action::Kind::LetRun && a.kind != Action::Kind::DialogAnswer) ++S.inside;
    S.dialogDue = 0;
    const std::string how = describe(a);
    if (a.kind == Action::Kind::Back) {
        Lines lines = backKeyUntilDialog(*S.play);
        auto waits = [] { return !S.play->exitDialogUp() && S.play->inputOn() && S.play->busy(); };
        if (waits()) {
            // The wait for the dialog, at its start and in the frame before its step is due:
            // a drop's own delayed steps (a close-up's close-after) fall before or after the
            // dialog's coming and its "no" by where in the wait the drop came.
            inChild([&] {
                S.dialogDue = 1;
                visit(h, lines, how, true);
            });
            Lines w = waitUntil(*S.play, 3000, [&] {
                const Scheduler& clock = S.play->game().clock;
                const std::int64_t due = clock.nextOneShotDue();
                return !waits() || (due >= 0 && due <= clock.nextFrameAt());
            });
            lines.insert(lines.end(), w.begin(), w.end());
            if (waits()) {
                S.dialogDue = 2;
                visit(h, lines, how + ", late in the wait", true);
                return;
            }
        }
        Lines rest = S.play->settle();
        lines.insert(lines.end(), rest.begin(), rest.end());
        visit(h, lines, how, false);
        return;
    }
    S.play->run(a.lines);
    if (a.kind == Action::Kind::DialogAnswer && a.lines.size() == 1) {
        // "No": the dialog goes away with a tween of its own, and the input may come back
        // only at its end, while a step started in the wait still runs.
        Lines lines = a.lines;
        Lines w = waitUntil(*S.play, kSettleLimitMs, [] { return S.play->inputOn() || !S.play->busy(); });
        lines.insert(lines.end(), w.begin(), w.end());
        if (S.play->inputOn() && S.play->busy() && !S.play->complete()) {
            visit(h, lines, how, true);
            return;
        }
        Lines rest = S.play->settle();
        lines.insert(lines.end(), rest.begin(), rest.end());
        visit(h, lines, how, false);
        return;
    }
    const Lines start = a.lines;
    const bool interrupt = !fromMid && S.play->busy() && (S.options->everyStep || stepChangesProgress());
    bool skipped = false;
    Lines rest = S.play->settle([&](const Lines& soFar, int frame, bool changed) {
        if (!interrupt) return;
        if (!S.options->everyFrame && frame != 0 && !changed) return;
        if (timeIsUp()) {
            // The interruptions left untried here may be the only way on from the state the
            // action started in: that state is cut short, not searched to its end.
            if (!skipped) record("C " + hex(h));
            skipped = true;
            return;
        }
        for (const auto& intr : interruptions()) {
            inChild([&] {
                Lines lines = start;
                lines.insert(lines.end(), soFar.begin(), soFar.end());
                Lines more = intr.apply(*S.play);
                lines.insert(lines.end(), more.begin(), more.end());
                const std::string what = how + " | at frame " + std::to_string(frame) + ": " + intr.name;
                if (S.play->inputOn() && S.play->busy() && !S.play->complete()) {
                    // The player has the input back while the step still runs: a state of its own.
                    visit(h, lines, what, true);
                } else {
                    Lines after = S.play->settle();
                    lines.insert(lines.end(), after.begin(), after.end());
                    visit(h, lines, what, false);
                }
            });
        }
    });
    Lines lines = start;
    lines.insert(lines.end(), rest.begin(), rest.end());
    visit(h, lines, how, false);
}


// The actions tried from a state. With the exit dialog up, its answers alone. Inside a step
// under way, the player's actions up to kMostInside of them, and letting the step run; in
// the back key's wait for the exit dialog (half a second), only the item drops: one drag
// starts a step of the level's own there, where a puzzle's answer of several taps would be
// cut off by the dialog halfway. At rest, the back key as steps of its own where a drop is
// on offer; elsewhere the wait would have nothing to try, and the back key is tried as an
// interruption only.
void expand(std::uint64_t h, bool mid) {
    std::vector<Action> actions;
    if (S.play->exitDialogUp()) {
        actions = dialogAnswers(*S.play);
    } else {
        if (!mid || S.inside < kMostInside) actions = actionsNow(*S.play, *S.answers);
        auto drop = [](const Action& a) { return a.kind == Action::Kind::Drag; };
        if (S.dialogDue) std::erase_if(actions, [&](const Action& a) { return !drop(a); });
        if (!mid && std::any_of(actions.begin(), actions.end(), drop))
            actions.push_back({Action::Kind::Back, {"key back"}});
        if (mid) actions.push_back({Action::Kind::LetRun, {}});
    }
    for (size_t i = 0; i < actions.size(); ++i) {
        if (timeIsUp() || S.shared->full) {
            record("C " + hex(h));
            return;
        }
        if (i + 1 < actions.size()) {
            inChild([&] { tryAction(h, actions[i], mid); });
            continue;
        }
        // The last action needs no copy of the game: this process has no further use for
        // its own, and every fork saved is worth a lot (a fork costs more than most steps).
        record("X " + hex(h));
        try {
            tryAction(h, actions[i], mid);
        } catch (const std::exception&) {
            // As in a child: a line that could not be played means the action is not there.
        }
        return;
    }
    record("X " + hex(h));
}

}  // namespace

std::string StateKind::name() const {
    if (!mid) return "rest";
    return (dialogDue == 2 ? "late" : dialogDue ? "due" : "mid") + (inside ? "+" + std::to_string(inside) : std::string());
}

StateKind StateKind::parse(const std::string& name) {
    StateKind k;
    const std::string base = name.substr(0, name.find('+'));
    if (base != "mid" && base != "due" && base != "late") return k;
    k.mid = true;
    k.dialogDue = base == "late" ? 2 : base == "due" ? 1 : 0;
    if (auto plus = name.find('+'); plus != std::string::npos) k.inside = std::stoi(name.substr(plus + 1));
    return k;
}

bool search(const Options& options, const Answers& answers, const fs::path& workDir, const fs::path& logFile,
            std::ostream& log, int& mostAtOnce) {
    void* mem = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) {
        log << "explorer: cannot map the table of seen states: " << std::strerror(errno) << "\n";
        return false;
    }
    S.shared = static_cast<Shared*>(mem);  // a fresh mapping is all zeros: an empty table
    if (::sem_init(&S.shared->cores, 1, static_cast<unsigned>(std::max(1, options.jobs))) != 0) {
        log << "explorer: cannot share the count of running processes: " << std::strerror(errno) << "\n";
        return false;
    }
    S.options = &options;
    S.answers = &answers;
    S.workDir = workDir;
    S.start = std::chrono::steady_clock::now();
    S.logFd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    if (S.logFd < 0) {
        log << "explorer: cannot write " << logFile << ": " << std::strerror(errno) << "\n";
        return false;
    }
    const fs::path queueFile = workDir / "queue";
    S.queueFd = ::open(queueFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    bool ok = S.queueFd >= 0;
    // The first process plays a new game; each later one plays a handed-on state's path.
    auto start = [&](const Lines& path, std::uint64_t state, int depth, const StateKind& kind) {
        const bool mid = kind.mid;
        std::cout.flush();
        const fs::path dir = folderForChild(false);
        takeUnit();
        pid_t pid = ::fork();
        if (pid != 0) return pid;
        S.ownsUnit = true;
        enter(dir);
        try {
            GameSetup setup = options.setup;
            setup.dataDir = "/proc/self/cwd";
            Play play(setup);
            S.play = &play;
            if (!state) {
                Lines lines = options.startLines.empty() ? play.newGameLines() : options.startLines;
                play.run(lines);
                Lines rest = play.settle();
                lines.insert(lines.end(), rest.begin(), rest.end());
                visit(0, lines, options.startLines.empty() ? "new game" : "the --from script", false);
            } else {
                play.run(path);
                S.path = path;
                S.depth = depth;
                S.inside = kind.inside;
                S.dialogDue = kind.dialogDue;
                std::string fp = play.key(mid, kind.inside, kind.dialogDue);
                if (Play::hash(fp) != state)
                    std::cerr << "explorer: a state played again from its path came out otherwise; it is searched as it came\n";
                expand(state, mid);
            }
        } catch (const std::exception& e) {
            std::cerr << "explorer: the level could not be played: " << e.what() << "\n";
            std::cerr.flush();
            _exit(2);
        }
        leave();
    };
    auto finished = [&](int status) {
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            log << "explorer: a search process stopped (status " << status << ")\n";
            ok = false;
        }
    };
    int status = 0;
    int running = 0;
    if (ok) {
        start({}, 0, 0, StateKind{});
        running = 1;
    }
    std::ifstream queue(queueFile, std::ios::binary);
    for (;;) {
        std::string line;
        const auto at = queue.tellg();
        bool whole = ok && std::getline(queue, line) && !queue.eof();
        if (!whole) {
            // Nothing more yet, or a line still being written: read again once a process is done.
            queue.clear();
            queue.seekg(at);
            if (running == 0) break;
            bool any = false;
            while (running > 0 && ::waitpid(-1, &status, WNOHANG) > 0) {
                finished(status);
                --running;
                any = true;
            }
            if (!any) ::usleep(20000);
            continue;
        }
        std::istringstream w(line);
        std::string h, kind;
        int depth = 0;
        w >> h >> depth >> kind;
        std::string body;
        std::getline(w, body);
        if (!body.empty() && body[0] == ' ') body.erase(0, 1);
        Lines path;
        for (size_t a = 0;;) {
            size_t b = body.find('\x1f', a);
            path.push_back(body.substr(a, b == std::string::npos ? std::string::npos : b - a));
            if (b == std::string::npos) break;
            a = b + 1;
        }
        start(path, std::stoull(h, nullptr, 16), depth, StateKind::parse(kind));
        ++running;
        // Reap whatever has finished meanwhile.
        while (running > 0 && ::waitpid(-1, &status, WNOHANG) > 0) {
            finished(status);
            --running;
        }
    }
    ::close(S.queueFd);
    if (S.shared->crashed)
        log << "explorer: " << S.shared->crashed << " search process(es) died; the states below them are not searched\n";
    if (S.shared->full) log << "explorer: the table of seen states or the log ran out of room; the search is incomplete\n";
    ::close(S.logFd);
    mostAtOnce = S.shared->mostComputing.load();
    ::munmap(mem, sizeof(Shared));
    return ok;
}

}  // namespace lh::explore
