// Where the window's settings come from: settings.conf in the user's and the system's
// configuration folders, then the file given with --settings.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/settings.h"

namespace lh {

// An environment variable's value, or null where it is not set.
using Environment = std::function<const char*(const char*)>;

// The settings files in the order they are read, each overriding what came before: each of
// $XDG_CONFIG_DIRS (/etc/xdg where unset) from the last to the first, then $XDG_CONFIG_HOME
// (~/.config where unset), each its lanternhall/settings.conf; then `given` (--settings),
// when not empty. Folders that are not absolute are passed over, as the XDG rules say.
std::vector<std::filesystem::path> settingsFiles(const std::string& given, const Environment& env);

struct StartSettings {
    Settings settings;
    std::vector<std::string> problems;  // each "FILE:LINE: what", ready to print
};

// Reads the files of settingsFiles one over the other. A configuration folder's file that is
// not there is no problem; the --settings file must be there.
StartSettings readStartSettings(const std::string& given, const Environment& env,
                                const std::vector<std::filesystem::path>& pageFolders);

}  // namespace lh
