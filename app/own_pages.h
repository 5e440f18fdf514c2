// Where the game's own pages are (its walkthroughs and its privacy page), as the address of
// their folder: the data folder when it holds them (an installed game, share/lanternhall),
// else the source tree's docs/ folder the build was made from (a game run from its build
// folder; none in a package's build).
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
// The same for this program: its data folder (defaultAssetDir) and the source tree it was built from.
std::string ownPagesAddress();

}  // namespace lh
