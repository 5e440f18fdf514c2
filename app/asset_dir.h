// Where the game's data (art/ and sounds/) is found when the program starts: the folder
// given with --assets, else share/lanternhall beside the program's own bin folder (an
// installed game, wherever it was installed or moved to, and a game run from its build
// folder, whose share/lanternhall links to the source tree's data), else, for the programs
// of a build folder that are never installed, the source tree (source_tree.h).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lh {

struct AssetDirSearch {
    std::filesystem::path given;               // --assets DIR; empty when none was given
    std::filesystem::path programFolder;       // the folder the program runs from
    std::filesystem::path fromProgram;         // the data folder relative to programFolder
    std::vector<std::filesystem::path> built;  // folders the build knows of, in order
};

struct AssetDirFound {
    std::filesystem::path dir;  // empty when none was found
    std::string error;          // then: what was looked for, and where
};

// A folder counts when it holds an art/ folder. A given folder is the only one tried.
AssetDirFound findAssetDir(const AssetDirSearch& search);

// The search of this program: its own folder (SDL_GetBasePath where SDL is built in), the
// installed layout's data folder, and the source tree where the program knows one.
AssetDirSearch programAssetSearch(const std::string& given);

// The folders whose pages the game may open as file:// addresses: the data folder in use
// (share/lanternhall, installed or in the build folder) with its walkthroughs/ and privacy/
// (links into the source tree in a build folder) and, for a program reading the source
// tree's assets, the source tree.
std::vector<std::filesystem::path> ownPageFolders();

// Makes defaultAssetDir() (game.h) give `dir` from now on: called once, before the game starts.
void useAssetDir(std::filesystem::path dir);

}  // namespace lh
