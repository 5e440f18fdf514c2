/*
 * Lists the settings files from weakest to strongest, then loads them in that order, each on top
 * of the result so far. The environment comes in as a function, so the choice of files depends on
 * the arguments alone.
 */
#include "settings_files.h"

#include <system_error>

#include "levels/registry.h"

namespace lh {

namespace fs = std::filesystem;

std::vector<fs::path> settingsFiles(const std::string& given, const Environment& env) {
    auto value = [&](const char* name) -> std::string {
        const char* v = env(name);
        return v ? v : "";
    };
    std::vector<fs::path> systemFolders;
    std::string dirs = value("XDG_CONFIG_DIRS");
    if (dirs.empty()) dirs = "/etc/xdg";
    // An empty piece is not absolute and drops out. "/a:/b" gives "/a" from 0 to 2 and "/b" from 3
    // to 5; start is then 6, past the size of 5, and the loop ends.
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (fs::path folder = dirs.substr(start, end - start); folder.is_absolute()) systemFolders.push_back(folder);
        start = end + 1;
    }
    std::vector<fs::path> files;
    // The first folder of the list matters most, so it is read last.
    for (auto it = systemFolders.rbegin(); it != systemFolders.rend(); ++it)
        files.push_back(*it / "lanternhall" / "settings.conf");
    fs::path home = value("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME counts as unset. If HOME is not absolute either, there is no user
    // file.
    if (!home.is_absolute()) {
        const fs::path userHome = value("HOME");
        home = userHome.is_absolute() ? userHome / ".config" : fs::path();
    }
    if (!home.empty()) files.push_back(home / "lanternhall" / "settings.conf");
    if (!given.empty()) files.push_back(given);
    return files;
}

StartSettings readStartSettings(const std::string& given, const Environment& env,
                                const std::vector<fs::path>& pageFolders) {
    StartSettings out;
    const std::vector<fs::path> files = settingsFiles(given, env);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path& file = files[i];
        // settingsFiles puts the given file last, so its position identifies it.
        const bool isGiven = !given.empty() && i + 1 == files.size();
        std::error_code ec;
        // symlink_status does not follow links, so a link to nowhere still goes to loadSettings
        // instead of being skipped.
        if (!isGiven && fs::symlink_status(file, ec).type() == fs::file_type::not_found) continue;
        std::vector<SettingsProblem> problems;
        out.settings = loadSettings(file.string(), problems, gameLevels(), pageFolders, std::move(out.settings));
        for (const SettingsProblem& p : problems) out.problems.push_back(p.describe(escapedText(file.string())));
    }
    return out;
}

}  // namespace lh
