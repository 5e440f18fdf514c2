// Linked into the programs that may be installed, ahead of the game's library: their search
// for data never falls back on the source tree (see source_tree.h).
#include "source_tree.h"

namespace lh {

std::filesystem::path sourceTreeAssetDir() { return {}; }
std::filesystem::path sourceTreePagesDir() { return {}; }

}  // namespace lh
