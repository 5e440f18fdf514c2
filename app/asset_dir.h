// Where the game's data (art/ and sounds/) is found when the program starts: the folder
// given with --assets, else share/lanternhall beside the program's own bin folder (an
// installed game, wherever it was installed or moved to), else the source tree the build
// was made from (a game run from its build folder).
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
// installed layout's data folder, and the build's source tree.
AssetDirSearch programAssetSearch(const std::string& given);

// The folders whose pages the game may open as file:// addresses: the data folder in use
// (share/lanternhall when installed) and, for a game run from its build (reading the source
// tree's assets), the source tree.
std::vector<std::filesystem::path> ownPageFolders();

// Makes defaultAssetDir() (game.h) give `dir` from now on: called once, before the game starts.
void useAssetDir(std::filesystem::path dir);

}  // namespace lh
