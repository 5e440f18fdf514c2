// Where the monkey's play starts: saved games taken at points along each level's
// walkthrough (the runner scripts that play a level through), so that random play meets
// the late rooms, the last puzzles and the complete page, not only a level's first minutes.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

// What a folder holds, file by file (the path within it, the bytes).
using FolderCopy = std::map<std::filesystem::path, std::string>;

// Reads every file under DIR (none when DIR is not there); throws std::runtime_error naming
// a file that cannot be read.
FolderCopy copyFolder(const std::filesystem::path& dir);
// Writes the files of `copy` under DIR, making the folders; throws std::runtime_error naming
// a file that cannot be written.
void writeFolder(const std::filesystem::path& dir, const FolderCopy& copy);

// A saved game taken along a walkthrough: the save folder the walkthrough left, the stores
// its game held when it ended (what the next start must read), and the levels it completed.
struct KeptStart {
    FolderCopy folder;
    nlohmann::json stores;
    int levelsCompleted = 0;
};

}  // namespace lh::monkey
