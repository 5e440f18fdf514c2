// The explorer: a search of every state a level can reach on the real engine, from a new
// game, through every action a player has and every interruption a phone can make while a
// step is under way. A dead end is a reachable state from which the complete page can no
// longer be reached; for each, the explorer writes the shortest script that reaches it.
//
// Each state is held by a process of its own: a state is expanded by forking the process
// that reached it, one child per action, so no step is ever replayed and the engine's own
// timers and clips are what is searched. Children share a table of seen states.
#pragma once

#include <cstdint>
#include <filesystem>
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
    // Interruptions at every displayed frame of a step (true), or only at its first frame and
    // at the frames where the level's progress, its screen or the input lock changed.
    bool everyFrame = false;
    int jobs = 1;                     // processes searching at once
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
    std::vector<DeadEnd> deadEnds;    // the first states of each dead end (entered from a live state)
    int finishLength = -1;            // actions on the shortest path from a new game to the complete page
    int longestToFinish = -1;         // the longest of the shortest paths to the complete page
    bool bounded = false;             // the depth or the time cut the search short somewhere
    double seconds = 0;
    std::vector<std::string> finishSteps;  // the shortest finishing path, one action per entry
    std::vector<Lines> finishScript;       // and as a script
    std::vector<std::vector<int>> finishFlags;  // the progress flags set by each of its actions
};

// Throws std::runtime_error when the level cannot be started or the answers not read.
Result explore(const Options& options, std::ostream& log);

// Writes the scripts of the dead ends and of the finishing path under outDir/level{N}/.
void writeScripts(const Options& options, const Result& result);
void printSummary(const Options& options, const Result& result, std::ostream& out);

}  // namespace lh::explore
