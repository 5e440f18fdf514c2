// Where the window keeps its saved games when no --data-dir is given. In order:
//   1. $XDG_DATA_HOME/Lanternhall/lanternhall, when XDG_DATA_HOME is set;
//   2. $HOME/.local/share/Lanternhall/lanternhall, when HOME is set;
//   3. the same under the home folder of the player's account (the password database);
//   4. lanternhall-saves in the folder the game was started from.
// The first of these the game can make and write is taken. The usual place is the first one
// that applies (1, else 2); any other is said once when the game starts.
#pragma once

#include <filesystem>
#include <string>

namespace lh {

struct SaveFolderPlaces {
    std::string xdgDataHome;   // empty: not set
    std::string home;          // empty: not set
    std::string accountHome;   // empty: none known
    std::filesystem::path startFolder;
};

// The places as this process finds them.
SaveFolderPlaces saveFolderPlacesNow();

struct SaveFolder {
    std::filesystem::path path;
    std::string note;  // why the saves are not in the usual place; empty when they are
};

// Makes the folder it chooses.
SaveFolder chooseSaveFolder(const SaveFolderPlaces& places);

}  // namespace lh
