// What a window manager or another program does to the game's window on an X display,
// done here through Xlib (kept in its own file: Xlib's macros stay out of the tests).
#pragma once

#include <string>
#include <utility>

namespace lh::test {

// Asks the window (its X id, as xdotool prints it) to close, as a window manager's close
// button does: the WM_DELETE_WINDOW message. False when the display or window is not there.
bool askWindowToClose(const std::string& display, const std::string& windowId);

// Moves the keyboard focus off every window, as when another program takes it. False when
// the display cannot be opened.
bool takeFocusAway(const std::string& display);

// Whether a window manager has taken charge of the display's screen (it names its check
// window on the root window, _NET_SUPPORTING_WM_CHECK).
bool windowManagerRunning(const std::string& display);

// The id (in decimal, as xdotool prints it) of a top-level window whose _NET_WM_NAME is
// `name`; empty when there is none.
std::string windowNamed(const std::string& display, const std::string& name);

// The width and height of the first icon the window carries (_NET_WM_ICON); (0, 0) when it
// has none.
std::pair<long, long> windowIconSize(const std::string& display, const std::string& windowId);

}  // namespace lh::test
