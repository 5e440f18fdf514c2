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

}  // namespace lh
