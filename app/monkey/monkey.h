// The monkey: plays the real game headless with random but plausible input from one seed
// (taps and drags on what is on screen, taps anywhere, the device keys, going to the
// background and back, the network coming and going, adverts that fail or hang, long
// waits), starts the game again on the same saved games whenever it ends, and checks
// after every event what a player relies on. A broken rule stops the run with the seed,
// the event number and a script that replays it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace lh::monkey {

struct Options {
    std::uint64_t seed = 1;
    long events = 1000;
    std::filesystem::path dataDir;  // empty: a scratch folder of its own
};

struct Result {
    long events = 0;        // events played
    long restarts = 0;      // times the game ended and was started again
    int levelsCompleted = 0;
    bool ok = true;
    std::string problem;    // what broke, when !ok
    std::string replay;     // runner script from the last start up to the breaking event
};

Result run(const Options& options, std::ostream& log);

}  // namespace lh::monkey
