// Where the monkey's play starts: saved games taken at points along each level's
// walkthrough (the runner scripts that play a level through), so that random play meets
// the late rooms, the last puzzles and the complete page, not only a level's first minutes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lh::monkey {

struct Walkthrough {
    int level = 0;
    std::vector<std::string> entry;    // from start-up to the level's intro page (unlocking it on the way), without its checks
    std::string newGame;               // the line that starts a new game there
    std::string continueGame;          // the line that continues the saved game there
    // The lines after the new game, cut where the script starts a new step (a comment line):
    // a saved game can be taken after any of them.
    std::vector<std::vector<std::string>> steps;
};

// Reads DIR/levelN.txt. Throws std::runtime_error naming the file when it cannot be read or
// has no line starting a new game.
Walkthrough readWalkthrough(const std::filesystem::path& dir, int level);

// The folder of the walkthroughs this program was built with.
std::filesystem::path defaultWalkthroughDir();

}  // namespace lh::monkey
