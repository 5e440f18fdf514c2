/*
 * Cuts a level's script into the parts a random run can start from, and carries save folders
 * between disk and memory. readWalkthrough makes one pass: lines before the first tap on the
 * level's "Play_level" clip become the way in, and later ones are grouped into steps. copyFolder
 * and writeFolder mirror each other over regular files, so a folder read in one place can be laid
 * down in another.
 */
#include "walkthrough_starts.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#ifndef LH_WALKTHROUGH_DIR
#define LH_WALKTHROUGH_DIR "tests/levels/walkthroughs"
#endif

namespace lh::monkey {

std::filesystem::path defaultWalkthroughDir() { return LH_WALKTHROUGH_DIR; }

Walkthrough readWalkthrough(const std::filesystem::path& dir, int level) {
    const auto file = dir / ("level" + std::to_string(level) + ".txt");
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the walkthrough " + file.string());
    Walkthrough w;
    w.level = level;
    const std::string levelClip = "StartGameMc/MainGameMc" + std::to_string(level) + "/";
    w.continueGame = "tap-clip " + levelClip + "LOADBTN";
    std::string line;
    bool started = false;
    while (std::getline(in, line)) {
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        const bool comment = line[first] == '#';
        if (!started) {
            if (comment) continue;
            // The tap must begin in the first column, and may go on after "Play_level". One empty
            // step is opened with it, so steps.back() is valid for every later line.
            if (line.rfind("tap-clip " + levelClip + "Play_level", 0) == 0) {
                w.newGame = line;
                started = true;
                w.steps.emplace_back();
            } else if (line.rfind("expect", first) != first) {
                // Checks of a first start (no saved game yet) do not hold on a later one.
                w.entry.push_back(line);
            }
            continue;
        }
        if (comment) {
            // Several comment lines in a row open a single step, since an empty last step is
            // reused.
            if (!w.steps.back().empty()) w.steps.emplace_back();
            continue;
        }
        w.steps.back().push_back(line);
    }
    if (!started) throw std::runtime_error(file.string() + ": no line starts a new game of level " + std::to_string(level));
    // A comment at the very end leaves an empty step behind; steps itself ends up empty when
    // nothing follows the new game.
    if (w.steps.back().empty()) w.steps.pop_back();
    return w;
}

FolderCopy copyFolder(const std::filesystem::path& dir) {
    FolderCopy copy;
    if (!std::filesystem::exists(dir)) return copy;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + entry.path().string());
        // Keyed by the path relative to `dir`, which lets writeFolder put the file under a
        // different folder.
        copy[std::filesystem::relative(entry.path(), dir)] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return copy;
}

void writeFolder(const std::filesystem::path& dir, const FolderCopy& copy) {
    std::filesystem::create_directories(dir);
    for (const auto& [name, bytes] : copy) {
        std::filesystem::create_directories((dir / name).parent_path());
        std::ofstream out(dir / name, std::ios::binary);
        out << bytes;
        // Flushing here brings out a failed open or write while it can still be reported by name.
        if (!out.flush()) throw std::runtime_error("cannot write " + (dir / name).string());
    }
}

}  // namespace lh::monkey
