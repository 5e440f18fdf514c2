#include "asset_dir.h"

#include <system_error>
#include <utility>

#include "game.h"
#include "source_tree.h"

#ifndef LH_DATA_FROM_BIN
#define LH_DATA_FROM_BIN "../share/lanternhall"
#endif

namespace lh {

namespace fs = std::filesystem;

namespace {

fs::path& chosenAssetDir() {
    static fs::path dir;
    return dir;
}

bool holdsArt(const fs::path& dir) {
    std::error_code ec;
    // An empty path is refused first, since joining it with "art" would test the current
    // directory. The error code makes an unreadable folder count as no match instead of throwing.
    return !dir.empty() && fs::is_directory(dir / "art", ec);
}

// The folder of the running program, as the kernel names it (what SDL_GetBasePath reads on
// Linux too), so that the game's own library needs no SDL: the headless programs and the
// tests load none of its libraries, which makes each of the explorer's forks far cheaper.
fs::path programFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

AssetDirFound findAssetDir(const AssetDirSearch& search) {
    if (!search.given.empty()) {
        if (holdsArt(search.given)) return {fs::absolute(search.given).lexically_normal(), ""};
        return {{}, "--assets '" + search.given.string() + "' holds no art folder (looked for " +
                        (search.given / "art").string() + ")"};
    }
    std::vector<fs::path> tried;
    // Normalising removes the "..", so /opt/game/bin with ../share/lanternhall is tried, and shown
    // in the error, as /opt/game/share/lanternhall.
    if (!search.programFolder.empty()) tried.push_back((search.programFolder / search.fromProgram).lexically_normal());
    tried.insert(tried.end(), search.built.begin(), search.built.end());
    for (const fs::path& dir : tried)
        if (holdsArt(dir)) return {dir, ""};
    std::string error = "the game's art is not where it was looked for (";
    for (size_t i = 0; i < tried.size(); ++i) error += (i ? ", " : "") + (tried[i] / "art").string();
    return {{}, error + "); give its folder with --assets DIR"};
}

AssetDirSearch programAssetSearch(const std::string& given) {
    // The installed programs know no source tree: they read only the data beside them.
    std::vector<fs::path> built;
    if (const fs::path source = sourceTreeAssetDir(); !source.empty()) built.push_back(source);
    return {given, programFolder(), LH_DATA_FROM_BIN, built};
}

std::vector<fs::path> ownPageFolders() {
    const fs::path data = defaultAssetDir();
    // In a build folder's data folder the pages are links into the source tree, and a page is
    // checked where its link leads.
    std::vector<fs::path> folders{data, data / "walkthroughs", data / "privacy"};
    std::error_code ec;
    if (const fs::path source = sourceTreeAssetDir(); !source.empty() && fs::equivalent(source, data, ec))
        folders.push_back((source / "..").lexically_normal());
    return folders;
}

void useAssetDir(fs::path dir) { chosenAssetDir() = std::move(dir); }

fs::path defaultAssetDir() {
    const fs::path& chosen = chosenAssetDir();
    return chosen.empty() ? sourceTreeAssetDir() : chosen;
}

}  // namespace lh
