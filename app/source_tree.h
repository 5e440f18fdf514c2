// The source tree a build folder was made from, for the programs of that folder that are
// never installed: the tests, the document tools, the benchmarks, the fuzz targets and the
// browser build (whose "source tree" is the /assets it packs). Each program is linked with one
// of two definitions: source_tree.cpp names the folders; no_source_tree.cpp, linked into the
// player's program (and the developers' one beside it), names none, so that an installed
// program knows no folder of the machine it was built on: those two find their data beside
// themselves, in the installed tree or in the build folder's share/lanternhall.
#pragma once

#include <filesystem>

namespace lh {

// The art folder (holding art/ and sounds/); empty where none is known.
std::filesystem::path sourceTreeAssetDir();
// The folder of the game's own pages (docs/, holding walkthroughs/ and privacy/); empty where none is known.
std::filesystem::path sourceTreePagesDir();

}  // namespace lh
