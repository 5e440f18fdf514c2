// Whether the window can be seen. With no display SDL falls back to a driver that draws
// nowhere, and the game would run on with no window and no word.
#pragma once

#include <string>

namespace lh {

// Starts SDL's video and gives an empty string when the window will show, or what to
// tell the player when the driver SDL picked draws nowhere (dummy, offscreen) although
// SDL_VIDEODRIVER did not ask for it. An SDL that does not start at all is left for the
// window to report.
std::string missingDisplay();

// Tells the player why the game cannot start: on standard error ("lanternhall: " and the
// message), and in a message box where there is a display to show one. Not where the video
// driver draws nowhere (SDL_VIDEODRIVER=dummy or offscreen, asked for or fallen back to):
// nobody would see the box, and it would wait for ever for an answer.
void reportStartFailure(const std::string& message);

// What the message box shows of a message: lines broken at spaces to at most 64 characters (a
// longer word stays whole), and no more than 20 lines, the last then saying where the rest is.
std::string messageBoxText(const std::string& message);

}  // namespace lh
