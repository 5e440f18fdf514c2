// The monkey: plays the real game headless with random but plausible input from one seed
// (taps and drags on what is on screen, taps anywhere, the device keys, going to the
// background and back, the network coming and going, adverts that fail or hang, long
// waits), starts the game again on the same saved games whenever it ends, and checks
// after every event what a player relies on. A broken rule stops the run with the seed,
// the event number and a script that replays it.
//
// Three mixes of input:
//  - roam: the above, from the title screen on;
//  - play: starts from saved games taken at points along a level's walkthrough (any of the
//    three levels), continues them and plays mostly taps and drags on what is on screen;
//    now and then the game is closed and started again, continuing where it was left;
//  - transitions: taps each followed 0 to 120 ms later by a key, going to the background
//    and back, the network or an advert changing, from the same starts as play.
// Across every start of the game: the stores it reads are the ones the last run saved, and
// a continued game has the saved flags, items and room.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace lh::monkey {

enum class Mix { Roam, Play, Transitions };

const char* mixName(Mix mix);
// "roam", "play" or "transitions"; false for any other name.
bool parseMix(const std::string& name, Mix& mix);

struct Options {
    std::uint64_t seed = 1;
    long events = 1000;
    Mix mix = Mix::Roam;
    std::filesystem::path dataDir;  // empty: a scratch folder of its own
    std::filesystem::path walkthroughDir;  // empty: the walkthroughs the program was built with
    // A start along a walkthrough is played once and its save folder kept for the next time
    // it is drawn; with this set, it is played again each time (slower, the same run).
    bool replayEveryStart = false;
};

struct Result {
    long events = 0;        // events played
    long restarts = 0;      // times the game ended and was started again
    long keptStarts = 0;    // starts along a walkthrough made from its kept folder, not played again
    int levelsCompleted = 0;
    bool ok = true;
    std::string problem;    // what broke, when !ok
    std::string replay;     // runner script from the last start up to the breaking event
    std::uint64_t stateHash = 0;  // of every state the game passed through, one per event
};

Result run(const Options& options, std::ostream& log);

}  // namespace lh::monkey
