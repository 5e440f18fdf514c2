/*
 * Picks the folder for saved games by trying places in turn and actually making each one until one
 * can be written. saveFolderPlacesNow gathers the environment, account and start folder;
 * chooseSaveFolder works from that struct alone, and builds up the reasons for each refusal into
 * the note it returns.
 */
#include "save_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace lh {

namespace fs = std::filesystem;

namespace {

std::string variable(const char* name) {
    // getenv gives null for an unset name; unset and empty become the same empty string.
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The folder made if needed; empty when it is a folder the game can write, else why not.
std::string unusable(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot be made (" + ec.message() + ")";
    if (!fs::is_directory(folder, ec)) return "is not a folder";
    // Creating files in a folder needs search permission as well as write permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return "cannot be written";
    return "";
}

}  // namespace

SaveFolderPlaces saveFolderPlacesNow() {
    SaveFolderPlaces p;
    p.xdgDataHome = variable("XDG_DATA_HOME");
    p.home = variable("HOME");
    // An account without a password entry gives null, and accountHome stays empty.
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) p.accountHome = account->pw_dir;
    std::error_code ec;
    p.startFolder = fs::current_path(ec);
    return p;
}

SaveFolder chooseSaveFolder(const SaveFolderPlaces& places) {
    struct Candidate {
        fs::path folder;
        std::string what;
    };
    const fs::path own = fs::path("Lanternhall") / "lanternhall";
    std::vector<Candidate> candidates;
    if (!places.xdgDataHome.empty())
        candidates.push_back({fs::path(places.xdgDataHome) / own, "$XDG_DATA_HOME (" + places.xdgDataHome + ")"});
    if (!places.home.empty())
        candidates.push_back({fs::path(places.home) / ".local" / "share" / own, "$HOME (" + places.home + ")"});
    // With HOME equal to the account's home this would only try the same folder again.
    if (!places.accountHome.empty() && places.accountHome != places.home)
        candidates.push_back({fs::path(places.accountHome) / ".local" / "share" / own,
                              "the account's home folder (" + places.accountHome + ")"});

    std::string why;
    // Starting with a reason makes even the first candidate, here the account's home, come with a
    // note.
    if (places.xdgDataHome.empty() && places.home.empty()) why = "neither XDG_DATA_HOME nor HOME is set";
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string problem = unusable(candidates[i].folder);
        if (problem.empty()) {
            if (i == 0 && why.empty()) return {candidates[i].folder, ""};
            return {candidates[i].folder, "saved games go to " + candidates[i].folder.string() + ": " + why};
        }
        why += (why.empty() ? "" : "; ") + candidates[i].folder.string() + " under " + candidates[i].what + " " + problem;
    }
    const fs::path last = places.startFolder / "lanternhall-saves";
    // The last place is returned even when it fails too. By now `why` holds at least one reason,
    // so the separator fits.
    if (const std::string problem = unusable(last); !problem.empty()) why += "; " + last.string() + " " + problem;
    return {last, "saved games go to " + last.string() + " in the folder the game was started from: " + why};
}

}  // namespace lh
