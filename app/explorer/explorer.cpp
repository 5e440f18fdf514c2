/*
 * Searches a level's states and works out from the recorded graph how it can be finished and where
 * it can no longer be. The search writes a record of states and actions, which is read back into
 * nodes and edges keyed by state hash. Walks forward from the start give paths, and walks backward
 * from the complete page tell finishable states from unknown and dead ones. Scripts for dead ends
 * are replayed on a new game before they are handed over in a Result, which the writing and
 * printing functions take as it stands.
 */
#include "explorer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <queue>
#include <set>
#include <sstream>
#include <signal.h>
#include <unistd.h>

#include "engine/level_entry.h"
#include "search.h"
#include "shell/level_registry.h"

namespace lh::explore {

namespace {

namespace fs = std::filesystem;

// A state as the record tells it. With neither expanded nor cut set, it was found but its actions
// were not worked through, which counts as unknown unless its kind is complete.
struct Node {
    int depth = 0;
    std::string kind;      // complete, or a StateKind's name
    std::string progress;  // input, label, flags, taken, inventory
    bool expanded = false, cut = false;
};

// An action tried: how is the text shown to people, lines are what the runner plays. A from of 0
// marks the way into the start state and is not a state itself.
struct Edge {
    std::uint64_t from = 0, to = 0;
    bool fresh = false;
    std::string how;
    Lines lines;
};

// Edges are referred to by their index in this vector, so it must not be reordered once the walks
// have begun.
struct Graph {
    std::map<std::uint64_t, Node> nodes;
    std::vector<Edge> edges;
};

// An interruption, or the back key and the exit dialog's answers: the path written for a
// walkthrough takes none of them where it need not.
bool interrupted(const Edge& e) {
    // The test goes by the text of how: " | at frame " may stand anywhere in it, while the other
    // two must open it. A change to that wording in the search has to be made here too.
    return e.how.find(" | at frame ") != std::string::npos || e.how.rfind("key back", 0) == 0 ||
           e.how.rfind("tap-clip ext_level/", 0) == 0;
}

std::uint64_t fromHex(const std::string& s) { return std::stoull(s, nullptr, 16); }

// Reads one record a line: a letter, a space, then the fields. E is an edge (from, to, fresh, how
// and its lines), N a state (hash, depth, kind, progress), X marks a state expanded and C marks it
// cut. Hashes are in hexadecimal, and one that does not parse throws.
Graph readLog(const fs::path& file) {
    Graph g;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 3) continue;
        std::istringstream words(line.substr(2));
        if (line[0] == 'E') {
            Edge e;
            std::string from, to, fresh;
            words >> from >> to >> fresh;
            e.from = fromHex(from);
            e.to = fromHex(to);
            e.fresh = fresh == "1";
            // The action text holds spaces, so it is cut out by position instead of read as a
            // word. In "E 0 a1 1 tap" the sum is 2+1+1+2+1+1+1 = 9, where "tap" begins. This needs
            // exactly one space between the fields.
            std::string rest = line.substr(2 + from.size() + 1 + to.size() + 1 + fresh.size() + 1);
            size_t sep = rest.find('\x1e');
            e.how = rest.substr(0, sep);
            std::string body = sep == std::string::npos ? "" : rest.substr(sep + 1);
            // The runner lines are parted by \x1f: "a\x1fb" gives a and b. An empty body gives no
            // line, rather than one empty line.
            for (size_t a = 0; a <= body.size() && !body.empty();) {
                size_t b = body.find('\x1f', a);
                e.lines.push_back(body.substr(a, b == std::string::npos ? std::string::npos : b - a));
                if (b == std::string::npos) break;
                a = b + 1;
            }
            g.edges.push_back(std::move(e));
        } else {
            std::string h;
            words >> h;
            // The node is made on first mention, so an X or C line may come before the N line of
            // the same state without losing its mark.
            Node& n = g.nodes[fromHex(h)];
            if (line[0] == 'N') {
                words >> n.depth >> n.kind;
                std::getline(words, n.progress);
                if (!n.progress.empty() && n.progress[0] == ' ') n.progress.erase(0, 1);
            } else if (line[0] == 'X') {
                n.expanded = true;
            } else if (line[0] == 'C') {
                n.cut = true;
            }
        }
    }
    return g;
}

// The progress flags (1-based) a state shows set, from its progress text.
std::vector<int> flagsOf(const std::string& progress) {
    // The flags are the third word, one character for each, with position 0 left unused: "0101"
    // gives 1 and 3. The result is ascending, which the set difference in explore() relies on.
    std::istringstream w(progress);
    std::string input, label, flags;
    w >> input >> label >> flags;
    std::vector<int> out;
    for (size_t i = 1; i < flags.size(); ++i)
        if (flags[i] == '1') out.push_back(static_cast<int>(i));
    return out;
}

// The kill line parts two runs and is itself dropped: a, kill, b gives the runs {a} and {b}. There
// is at least one run, even for no lines.
std::vector<Lines> splitRuns(const Lines& lines) {
    std::vector<Lines> runs(1);
    for (const auto& l : lines) {
        if (l == kKillLine) runs.emplace_back();
        else runs.back().push_back(l);
    }
    return runs;
}

// Plays the lines on a new game and tells whether they reach the state.
bool reaches(const Options& options, const fs::path& dir, const Lines& lines, std::uint64_t state, const StateKind& kind) {
    // The data directory is emptied first, since progress saved by an earlier game would change
    // what the same lines lead to.
    fs::remove_all(dir);
    GameSetup setup = options.setup;
    setup.dataDir = dir;
    try {
        Play play(setup);
        play.run(lines);
        // The key takes in the state's kind as well as the game, so the kind recorded for the
        // state has to be passed for the hashes to match.
        std::string fp = play.key(kind.mid, kind.inside, kind.dialogDue);
        return Play::hash(fp) == state;
    } catch (const std::exception&) {
        // Lines that cannot be played to their end count as not reaching the state, so the caller
        // can go on to another path.
        return false;
    }
}

}  // namespace

// Clears work directories whose process is gone, going by the process id at the end of the name. A
// base directory that cannot be opened gives nothing to loop over.
void removeLeftoverWork(const fs::path& base) {
    const std::string prefix = "lanternhall-explore-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(base, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) continue;
        std::string digits = name.substr(prefix.size());
        // Nine digits at most keep the number within the range of pid_t and stop std::stol from
        // throwing on a long name.
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) || digits.size() > 9)
            continue;
        // Signal 0 sends nothing and just asks whether the process exists. ESRCH alone proves it
        // gone; a refusal for lack of permission means that it lives under another user. Ids of 0
        // or below are passed over because kill() would take them as process groups.
        pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;  // alive, or not ours to ask about
        std::error_code removing;
        fs::remove_all(entry.path(), removing);
    }
}

Result explore(const Options& options, std::ostream& log) {
    const auto started = std::chrono::steady_clock::now();
    Answers answers = answersFrom(options.answers);
    if (const LevelEntry* entry = findLevel(options.setup.levels, options.setup.level))
        addPuzzleControls(levelTables(*entry), answers);
    // /dev/shm is held in memory on Linux, which spares the disk the many small files of the
    // game's data directories.
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    removeLeftoverWork(base);
    fs::path work = base / ("lanternhall-explore-" + std::to_string(::getpid()));
    // A directory with this very id can be left from an earlier process; removeLeftoverWork passes
    // it over, because the id now belongs to this live process.
    fs::remove_all(work);
    fs::create_directories(work);
    // Removes the work directory, replays included, on a return as well as on an exception. The
    // error code keeps the destructor from throwing while another exception is under way.
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{work};
    const fs::path logFile = work / "record";
    int mostAtOnce = 0;
    if (!search(options, answers, work, logFile, log, mostAtOnce)) throw std::runtime_error("the search could not run to its end");
    Graph g = readLog(logFile);
    // LH_EXPLORER_RECORD=FILE keeps the search's record of states and actions, to look into.
    if (const char* keep = std::getenv("LH_EXPLORER_RECORD")) fs::copy_file(logFile, keep, fs::copy_options::overwrite_existing);

    Result r;
    r.mostAtOnce = mostAtOnce;
    r.actions = static_cast<long>(g.edges.size());
    r.states = static_cast<long>(g.nodes.size());
    std::map<std::uint64_t, std::vector<size_t>> out, in;
    std::uint64_t root = 0;
    // The edge from 0 names the root and is kept out of both maps, so no walk steps onto the
    // marker as if it were a state.
    for (size_t i = 0; i < g.edges.size(); ++i) {
        if (g.edges[i].from == 0) {
            root = g.edges[i].to;
            continue;
        }
        out[g.edges[i].from].push_back(i);
        in[g.edges[i].to].push_back(i);
    }
    // A complete state needs no expanding, so it does not make the search bounded; one cut or left
    // unexpanded does.
    for (auto& [h, n] : g.nodes)
        if (n.cut || (!n.expanded && n.kind != "complete")) r.bounded = true;

    // Shortest paths from the new game, taking the fewest interruptions, back keys and exit
    // dialogs first (each weighs as much as a thousand of the player's actions): a dead end's
    // script takes one only where the dead end needs it, not as a shortcut back to the first
    // room view.
    std::map<std::uint64_t, long> parent;  // edge index into the state, -1 for the root
    {
        // Dijkstra's algorithm from the root. With these weights a way of 900 plain actions (900)
        // wins over one of three plain actions and an interruption (1003).
        std::map<std::uint64_t, long> cost = {{root, 0}};
        using Item = std::pair<long, std::uint64_t>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> next;
        next.push({0, root});
        parent[root] = -1;
        while (!next.empty()) {
            auto [c, h] = next.top();
            next.pop();
            // A state is queued again whenever a cheaper way to it turns up; its older, dearer
            // entries are passed over here.
            if (c != cost[h]) continue;
            for (size_t e : out[h]) {
                const long to = c + (interrupted(g.edges[e]) ? 1000 : 1);
                auto it = cost.find(g.edges[e].to);
                if (it == cost.end() || to < it->second) {
                    cost[g.edges[e].to] = to;
                    parent[g.edges[e].to] = static_cast<long>(e);
                    next.push({to, g.edges[e].to});
                }
            }
        }
    }
    // One queue serves the distance walks and the spread of unknown states. Each runs it empty, so
    // the next starts clean.
    std::deque<std::uint64_t> queue;
    // Distances to the complete page, by any edge, and by a player's actions alone (the path
    // written for a walkthrough takes no interruption where it need not).
    auto distancesToFinish = [&](bool plainOnly) {
        // Breadth first and backward from every complete state at once, so the first distance
        // given to a state is its shortest. A state missing from the map has no such way to
        // finish.
        std::map<std::uint64_t, int> d;
        for (auto& [h, n] : g.nodes)
            if (n.kind == "complete") {
                d[h] = 0;
                queue.push_back(h);
            }
        while (!queue.empty()) {
            auto h = queue.front();
            queue.pop_front();
            for (size_t e : in[h])
                if (!(plainOnly && interrupted(g.edges[e])) && !d.count(g.edges[e].from)) {
                    d[g.edges[e].from] = d[h] + 1;
                    queue.push_back(g.edges[e].from);
                }
        }
        return d;
    };
    std::map<std::uint64_t, int> toFinish = distancesToFinish(false);
    std::map<std::uint64_t, int> plainToFinish = distancesToFinish(true);
    // Holds the finishable states and, further down, the unknown ones. Whatever is reached from
    // the root and not in here is dead.
    std::set<std::uint64_t> alive;
    // A state cut short by a bound is unknown: neither finishable nor a dead end. So is every
    // state that cannot reach the complete page within the graph but can reach such a one.
    for (auto& [h, d] : toFinish) alive.insert(h);
    std::set<std::uint64_t> unknown;
    // The seeds are the states with a bound in their way and no known finish. Inserting into the
    // set before queueing puts each state in the queue once, so loops in the graph end.
    for (auto& [h, n] : g.nodes)
        if (!toFinish.count(h) && (n.cut || (!n.expanded && n.kind != "complete")) && unknown.insert(h).second)
            queue.push_back(h);
    while (!queue.empty()) {
        auto h = queue.front();
        queue.pop_front();
        for (size_t e : in[h])
            if (!toFinish.count(g.edges[e].from) && unknown.insert(g.edges[e].from).second) queue.push_back(g.edges[e].from);
    }
    for (auto h : unknown) alive.insert(h);
    r.unknownStates = static_cast<long>(unknown.size());

    // Follows the parent edges back to the root, marked -1, and turns them round into playing
    // order. The state must have been reached by the walk above, or at() throws.
    auto pathTo = [&](std::uint64_t h) {
        std::vector<size_t> chain;
        for (long e = parent.at(h); e >= 0; e = parent.at(g.edges[e].from)) chain.push_back(static_cast<size_t>(e));
        std::reverse(chain.begin(), chain.end());
        return chain;
    };
    // Puts the lines that lead to the root in front, since a script starts from a new game and not
    // from the root.
    auto linesOf = [&](const std::vector<size_t>& chain) {
        Lines lines;
        for (const auto& e : g.edges)
            if (e.from == 0) lines = e.lines;
        for (size_t e : chain) lines.insert(lines.end(), g.edges[e].lines.begin(), g.edges[e].lines.end());
        return lines;
    };
    // The path by which the search itself first came to a state: it always plays again alike.
    auto discoveryPath = [&](std::uint64_t h) {
        // Keeps, for each state, the first edge marked fresh into it. Following these back leads
        // through the states in the order the search met them, whatever the weights say.
        std::map<std::uint64_t, size_t> first;
        for (size_t i = 0; i < g.edges.size(); ++i)
            if (g.edges[i].fresh && g.edges[i].from && !first.count(g.edges[i].to)) first[g.edges[i].to] = i;
        std::vector<size_t> chain;
        for (std::uint64_t at = h; at != root && first.count(at); at = g.edges[first[at]].from) chain.push_back(first[at]);
        std::reverse(chain.begin(), chain.end());
        return chain;
    };

    int replay = 0;
    for (auto& [h, n] : g.nodes) {
        if (!parent.count(h) || alive.count(h)) continue;
        ++r.deadStates;
        long p = parent[h];
        // A dead end is reported just where the path leaves the living states. With A alive and B
        // and C dead on the path A, B, C, deadStates grows by two but B alone gets a script.
        if (p < 0 || !alive.count(g.edges[p].from)) continue;
        DeadEnd d;
        d.state = h;
        d.how = g.edges[p].how;
        Lines lines = linesOf(pathTo(h));
        // Complete states are in alive and were passed over, so the kind here is a StateKind's
        // name that parse can take.
        const StateKind kind = StateKind::parse(n.kind);
        // The cheapest path may join edges first played after different histories, so it is tried
        // on a new game. If it misses, the discovery path takes its place, and how changes with it
        // to name the action that really comes last. A second miss is logged, and the script is
        // kept all the same.
        if (!reaches(options, work / ("replay-" + std::to_string(replay++)), lines, h, kind)) {
            auto chain = discoveryPath(h);
            lines = linesOf(chain);
            if (!chain.empty()) d.how = g.edges[chain.back()].how;
            if (!reaches(options, work / ("replay-" + std::to_string(replay++)), lines, h, kind))
                log << "explorer: the script of dead end " << std::hex << h << std::dec
                    << " does not reach it again when played (the engine is not deterministic here)\n";
        }
        d.runs = splitRuns(lines);
        r.deadEnds.push_back(std::move(d));
    }

    // Shortest scripts first.
    auto length = [](const DeadEnd& d) {
        // Counts runner lines over all the runs, not actions.
        size_t n = 0;
        for (const auto& run : d.runs) n += run.size();
        return n;
    };
    // This order gives the dead ends their numbers in file names and in the summary. Being stable,
    // it leaves equal lengths in order of state hash.
    std::stable_sort(r.deadEnds.begin(), r.deadEnds.end(),
                     [&](const DeadEnd& a, const DeadEnd& b) { return length(a) < length(b); });

    if (toFinish.count(root)) {
        r.finishLength = toFinish[root];
        // A way without interruptions is taken when there is one, even if it is longer: 40 plain
        // actions win over 35 with a kill among them, and finishLength is then 40.
        const bool plain = plainToFinish.count(root) > 0;
        std::map<std::uint64_t, int>& way = plain ? plainToFinish : toFinish;
        r.finishLength = way[root];
        std::vector<int> before = flagsOf(g.nodes[root].progress);
        Lines lines = {"# step 0: a new game, from the title to the level's first room view"};
        for (const auto& e : g.edges)
            if (e.from == 0) lines.insert(lines.end(), e.lines.begin(), e.lines.end());
        // Each step takes the first edge to a state one nearer the finish, so the walk ends after
        // way[root] steps. The break is needed because at has moved on, while the inner loop still
        // goes over the edges of the state just left.
        for (std::uint64_t at = root; way[at] > 0;) {
            for (size_t e : out[at]) {
                auto to = g.edges[e].to;
                if ((!plain || !interrupted(g.edges[e])) && way.count(to) && way[to] == way[at] - 1) {
                    r.finishSteps.push_back(g.edges[e].how);
                    std::vector<int> now = flagsOf(g.nodes[to].progress), set;
                    // Flags set now and not before this step: {1,3} followed by {1,3,4} leaves 4.
                    std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(set));
                    std::string step = "# step " + std::to_string(r.finishSteps.size()) + ": " + g.edges[e].how;
                    if (!set.empty()) {
                        step += " (sets flag";
                        for (int f : set) step += " " + std::to_string(f);
                        step += ")";
                    }
                    lines.push_back(step);
                    lines.insert(lines.end(), g.edges[e].lines.begin(), g.edges[e].lines.end());
                    r.finishFlags.push_back(set);
                    before = now;
                    at = to;
                    break;
                }
            }
        }
        r.finishScript = splitRuns(lines);
    }
    // The distances go by any edge, interruptions included, and states with no path from the root
    // are left out.
    for (auto& [h, d] : toFinish)
        if (parent.count(h)) r.longestToFinish = std::max(r.longestToFinish, d);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return r;
}

namespace {

// The first run keeps the given name and later ones get a suffix: dead-end-1.txt is followed by
// dead-end-1-run2.txt. The runs share one data directory because a later one continues from what
// the earlier one saved.
void writeRuns(const fs::path& first, const std::vector<Lines>& runs, const std::string& about) {
    for (size_t i = 0; i < runs.size(); ++i) {
        fs::path file = first;
        if (i > 0) file = fs::path(first).replace_extension("").string() + "-run" + std::to_string(i + 1) + ".txt";
        std::ofstream f(file, std::ios::binary);
        f << "# " << about << "\n";
        if (runs.size() > 1)
            f << "# Run " << (i + 1) << " of " << runs.size()
              << "; play the runs one after another with the same --data-dir (each run ends as if killed).\n";
        for (const auto& l : runs[i]) f << l << "\n";
    }
}

// Where the search starts, in the words of its figures and scripts.
std::string startName(const Options& options) {
    return options.startLines.empty() ? "a new game" : "the state the --from script reaches";
}

}  // namespace

// An empty outDir means that no scripts are wanted. Files of the same name from an earlier search
// are overwritten.
void writeScripts(const Options& options, const Result& result) {
    if (options.outDir.empty()) return;
    fs::path dir = options.outDir / ("level" + std::to_string(options.setup.level));
    fs::create_directories(dir);
    for (size_t i = 0; i < result.deadEnds.size(); ++i)
        writeRuns(dir / ("dead-end-" + std::to_string(i + 1) + ".txt"), result.deadEnds[i].runs,
                  "A state of level " + std::to_string(options.setup.level) +
                      " from which it can no longer be finished, reached last by: " + result.deadEnds[i].how);
    if (!result.finishScript.empty())
        writeRuns(dir / "shortest.txt", result.finishScript,
                  "The shortest way from " + startName(options) + " of level " + std::to_string(options.setup.level) +
                      " to its complete page, as the explorer found it");
}

void printSummary(const Options& options, const Result& r, std::ostream& out) {
    const int n = options.setup.level;
    // Adding a half before the cast rounds to the nearest second: 12.6 prints as 13.
    out << "level " << n << ": " << r.states << " states explored, " << r.actions << " actions tried, "
        << static_cast<long>(r.seconds + 0.5) << " s, " << options.jobs << (options.jobs == 1 ? " worker" : " workers")
        << " (at most " << r.mostAtOnce << " at once)\n";
    if (r.finishLength >= 0)
        out << "level " << n << ": the complete page is " << r.finishLength
            << " actions from " << startName(options) << "; the longest shortest path to it is " << r.longestToFinish
            << " actions\n";
    else
        out << "level " << n << ": the complete page was not reached\n";
    if (r.bounded)
        out << "level " << n << ": the search was cut short by "
            << (options.depth ? "--depth " + std::to_string(options.depth) : std::string("--seconds"))
            << "; " << r.unknownStates
            << " states lead only to states it cut off: they are unknown, counted neither as finishable nor as dead ends\n";
    if (r.deadEnds.empty()) {
        out << "level " << n << ": no dead end" << (r.bounded ? " among the states searched" : "") << "\n";
        return;
    }
    out << "level " << n << ": " << r.deadEnds.size() << " dead end(s), " << r.deadStates
        << " states from which the level cannot be finished\n";
    // Many dead ends are entered by the same action from different states: each action once,
    // with the number of them and the script of the first (the shortest).
    std::map<std::string, std::vector<size_t>> byHow;
    // The map sorts by text, so this list keeps the order of first appearance, which puts the
    // action with the shortest script on top.
    std::vector<std::string> order;
    for (size_t i = 0; i < r.deadEnds.size(); ++i) {
        auto& v = byHow[r.deadEnds[i].how];
        if (v.empty()) order.push_back(r.deadEnds[i].how);
        v.push_back(i);
    }
    for (const auto& how : order) {
        const auto& v = byHow[how];
        // An index into deadEnds; one more than it is the number writeScripts gave the file, so
        // both must go through the vector in the same order.
        const size_t first = v.front();
        out << "  " << v.size() << " dead end(s) entered by: " << how << "\n";
        if (!options.outDir.empty())
            out << "    script: " << (options.outDir / ("level" + std::to_string(n)) / ("dead-end-" + std::to_string(first + 1) + ".txt")).string()
                << (r.deadEnds[first].runs.size() > 1 ? " (and its -run2 part, on the same --data-dir)" : "") << "\n";
    }
}

}  // namespace lh::explore
