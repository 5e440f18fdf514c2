// The game in a desktop window, and pictures of the stage without one.
#pragma once

#include <filesystem>
#include <string>

#include "platform/stage.h"

namespace lh {

struct DesktopOptions {
    bool fullscreen = false;
    std::string dataDir;   // empty: the user's data folder
    std::string settings;  // empty: built-in settings
};

// Opens the window and plays until it closes. Gives the exit status.
int runDesktop(const DesktopOptions& options);

// Draws the stage as it is now with the software renderer and writes a PNG.
// False with a message when it cannot.
bool saveScreenshot(const Stage& stage, const std::filesystem::path& out, std::string& error);

}  // namespace lh
