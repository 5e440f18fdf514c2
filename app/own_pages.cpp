/*
 * Finds which folder holds the game's own pages, trying the data folder first, and turns it into a
 * file address.
 */
#include "own_pages.h"

#include <system_error>

#include "game.h"
#include "source_tree.h"
#include "platform/services/browser.h"

namespace lh {

namespace fs = std::filesystem;

std::string fileAddress(const fs::path& folder) {
    std::string out = fileAddressOf(folder);
    if (out.back() != '/') out += '/';
    return out;
}

std::string ownPagesAddress(const fs::path& dataDir, const fs::path& sourcePages) {
    std::error_code ec;
    // With the error code is_directory does not throw: a folder that cannot be examined counts as
    // one without pages.
    for (const fs::path& dir : {dataDir, sourcePages})
        if (!dir.empty() && fs::is_directory(dir / "walkthroughs", ec)) return fileAddress(dir);
    return "";
}

std::string ownPagesAddress() { return ownPagesAddress(defaultAssetDir(), sourceTreePagesDir()); }

}  // namespace lh
