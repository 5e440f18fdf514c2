// The explorer: a search of every state a level can reach on the real engine, from a new
// game, through every action a player has and every interruption a phone can make while a
// step is under way. A dead end is a reachable state from which the complete page can no
// longer be reached; for each, the explorer writes the shortest script that reaches it.
//
// Each state is held by a process of its own: a state is expanded by forking the process
// that reached it, one child per action, so no step is ever replayed and the engine's own
// timers and clips are what is searched. Children share a table of seen states, and as many
// of them compute at once as there are cores. A state is known by its key (Play::fingerprint):
// the level's progress and what is open on screen, not the order things were done in.
//
// What it writes under --out DIR, for level N:
//   DIR/levelN/shortest.txt    the shortest way from a new game to the complete page, as a
//                              runner script (`lanternhall --headless --script FILE` plays it).
//                              Line 1 is a comment naming it; then each action of the path
//                              comes as one comment line
//                                  # step K: WHAT (sets flag F G ...)
//                              (K from 0, the new game; WHAT the runner lines of the action,
//                              joined by "; ", or an action followed by " | at frame I: " and
//                              an interruption's name; the flags in brackets are the level's
//                              progress flags, HIT_ID_ARR, that the action set, when it set
//                              any), followed by the runner lines that play it, the waits
//                              that let it come to rest included.
//   DIR/levelN/dead-end-M.txt  for each dead end, the shortest script from a new game that
//                              reaches it; line 1 says by what action it was entered.
// A path across a kill of the application is cut there: FILE.txt is the first run and
// FILE-run2.txt (-run3 ...) the next ones, to be played one after another on the same
// --data-dir.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "play.h"

namespace lh::explore {

struct Options {
    GameSetup setup;                  // level, art, level tables (dataDir is the explorer's own)
    std::filesystem::path answers;    // a play-through of the level, for its puzzles' answers
    std::filesystem::path outDir;     // where the scripts go; empty: none are written
    int depth = 0;                    // actions from a new game; 0: no bound
    double seconds = 0;               // 0: no bound
    // Interruptions at every displayed frame of a step (true), or only at its first frame, at
    // the frames where the level's progress, its screen or the input lock changed, and on
    // either side of each delayed step's timer (the frame after one ran or was set, the frame
    // before one is due). A step lasts until its animations end and its one-shot timers have
    // all fired, input locked or not.
    bool everyFrame = false;
    // Interruptions around every step that locks input or waits (true), or only around those
    // that change the level's progress: flags, taken items, items held.
    bool everyStep = false;
    int jobs = 1;                     // processes computing at once (--jobs, LH_JOBS or the usable cores)
    // The runner lines, from the program's start, that bring the game to the state the
    // search starts from (a walkthrough cut short, say); empty: a new game of the level.
    Lines startLines;
    // Called for each state at rest the search takes up (not the complete page; with a depth
    // bound, again where a state is met nearer the start than before), with the runner lines
    // from the program's start that reached it, in a process of its own that holds a copy of
    // the game there and of its saved games, beside the search; what it does to that game the
    // search does not see. For a check made from every state reached (a player following the
    // hints from each, say).
    std::function<void(Play&, const Lines& path)> atEachRestState;
};

struct DeadEnd {
    std::uint64_t state = 0;
    std::vector<Lines> runs;          // the script, one part per run of the game
    std::string how;                  // the action or interruption that led there
};

struct Result {
    long states = 0;                  // distinct states explored
    long actions = 0;                 // actions and interruptions tried
    long deadStates = 0;              // states from which the level cannot be finished
    long unknownStates = 0;           // states that lead only to states a bound cut short
    std::vector<DeadEnd> deadEnds;    // the first states of each dead end (entered from a live state)
    int finishLength = -1;            // actions on the shortest path from a new game to the complete page
                                      // (by a player's actions alone when there is such a path)
    int longestToFinish = -1;         // the longest of the shortest paths to the complete page
    bool bounded = false;             // the depth or the time cut the search short somewhere
    double seconds = 0;
    int mostAtOnce = 0;               // the most processes that computed at once
    std::vector<std::string> finishSteps;  // the shortest finishing path, one action per entry
    std::vector<Lines> finishScript;       // and as a script
    std::vector<std::vector<int>> finishFlags;  // the progress flags set by each of its actions
};

// Throws std::runtime_error when the level cannot be started or the answers not read.
Result explore(const Options& options, std::ostream& log);

// A search works in BASE/lanternhall-explore-PID and removes it when it ends; one that was
// killed leaves it behind. Removes those whose process is gone (a folder of a running search,
// or of a number the system has given to another process since, is left alone).
void removeLeftoverWork(const std::filesystem::path& base);

// Writes the scripts of the dead ends and of the finishing path under outDir/level{N}/.
void writeScripts(const Options& options, const Result& result);
void printSummary(const Options& options, const Result& result, std::ostream& out);

}  // namespace lh::explore
