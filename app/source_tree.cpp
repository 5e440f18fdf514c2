/*
 * Returns the folders the build defines as LH_ASSET_DIR and LH_PAGES_DIR.
 */
#include "source_tree.h"

namespace lh {

std::filesystem::path sourceTreeAssetDir() { return LH_ASSET_DIR; }
std::filesystem::path sourceTreePagesDir() { return LH_PAGES_DIR; }

}  // namespace lh
