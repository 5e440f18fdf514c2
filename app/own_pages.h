// Where the game's own pages are (its walkthroughs and its privacy page), as the address of
// their folder: the data folder when it holds them (share/lanternhall, of an installed game or
// of a build folder), else the source tree's docs/ folder, for the programs of a build folder
// that know it (source_tree.h).
#pragma once

#include <filesystem>
#include <string>

namespace lh {

// The file:// address of a folder, ending in '/': the absolute path with every byte but
// letters, digits, '-', '.', '_', '~' and '/' written as %XX.
std::string fileAddress(const std::filesystem::path& folder);

// The folder's address when it holds the game's pages (a walkthroughs/ folder); else the
// source tree's, when it holds them; else empty.
std::string ownPagesAddress(const std::filesystem::path& dataDir, const std::filesystem::path& sourcePages);
// The same for this program: its data folder (defaultAssetDir) and the source tree's pages, where it knows them.
std::string ownPagesAddress();

}  // namespace lh
