// The game in a desktop window, and pictures of the stage without one.
#pragma once

#include <filesystem>
#include <string>

#include "platform/stage.h"

namespace lh {

struct DesktopOptions {
    bool fullscreen = false;
    std::string dataDir;    // empty: the user's data folder
    std::string settings;   // empty: built-in settings
    std::string stateFile;  // empty: none; else the game's state is kept in this JSON file
    int width = 800;        // window size at the start
    int height = 480;
};

// Opens the window and plays until it closes. Gives the exit status.
//
// With a state file, the file holds one JSON object describing the game as it stands
// (screen, shell fields, level, dialogs, adverts, whether the screen saver may come on, opened
// addresses, sounds played), rewritten
// whole whenever something in it changes and once more when the window closes, so that
// another program (a test, a bug report) can follow the game from outside.
int runDesktop(const DesktopOptions& options);

// Draws the stage as it is now with the software renderer and writes a PNG.
// False with a message when it cannot.
bool saveScreenshot(const Stage& stage, const std::filesystem::path& out, std::string& error);

}  // namespace lh
