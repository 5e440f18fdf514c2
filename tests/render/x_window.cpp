/*
 * Small Xlib helpers that act on or inspect windows of a given display: ask one to close, drop the
 * input focus, detect a window manager, find a window by title and read its icon size. Each call
 * opens its own connection and closes it on return, so no state is shared between calls. Window
 * ids travel as decimal strings, so the result of windowNamed can be passed to askWindowToClose or
 * windowIconSize.
 */
#include "x_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace lh::test {

namespace {

// Closes the display on every return path. d is null when the display can't be opened, so callers
// test it before any Xlib call.
struct Connection {
    explicit Connection(const std::string& display) : d(XOpenDisplay(display.c_str())) {}
    ~Connection() {
        if (d) XCloseDisplay(d);
    }
    Display* d;
};

}  // namespace

bool askWindowToClose(const std::string& display, const std::string& windowId) {
    Connection x(display);
    if (!x.d || windowId.empty()) return false;
    Window w = std::strtoul(windowId.c_str(), nullptr, 10);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(x.d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(x.d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. A nonzero
    // status doesn't mean that the window has closed; the client decides how to respond.
    Status sent = XSendEvent(x.d, w, False, NoEventMask, &e);
    XSync(x.d, False);
    return sent != 0;
}

bool takeFocusAway(const std::string& display) {
    Connection x(display);
    if (!x.d) return false;
    // With focus set to None, key events are discarded until some client sets a new focus.
    XSetInputFocus(x.d, None, RevertToNone, CurrentTime);
    XSync(x.d, False);
    return true;
}

bool windowManagerRunning(const std::string& display) {
    Connection x(display);
    if (!x.d) return false;
    // True means the atom isn't created, so None shows that no client has interned it yet.
    Atom check = XInternAtom(x.d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int got = XGetWindowProperty(x.d, DefaultRootWindow(x.d), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                 &after, &data);
    // A missing property still returns Success, but with type None and count 0.
    bool running = got == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return running;
}

}  // namespace lh::test

namespace lh::test {

std::string windowNamed(const std::string& display, const std::string& name) {
    Connection x(display);
    if (!x.d) return {};
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // Only direct children of the root are listed; a window reparented into a frame is not found.
    if (!XQueryTree(x.d, DefaultRootWindow(x.d), &root, &parent, &children, &count)) return {};
    const Atom netName = XInternAtom(x.d, "_NET_WM_NAME", False), utf8 = XInternAtom(x.d, "UTF8_STRING", False);
    std::string found;
    for (unsigned int i = 0; i < count && found.empty(); ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // The length is in 32-bit units, so 256 reads at most 1024 bytes of the title.
        if (XGetWindowProperty(x.d, children[i], netName, 0, 256, False, utf8, &type, &format, &items, &after, &data) ==
                Success &&
            data && type == utf8 && format == 8 && std::string(reinterpret_cast<char*>(data), items) == name)
            found = std::to_string(children[i]);
        if (data) XFree(data);
    }
    if (children) XFree(children);
    return found;
}

std::pair<long, long> windowIconSize(const std::string& display, const std::string& windowId) {
    Connection x(display);
    if (!x.d || windowId.empty()) return {0, 0};
    Window w = std::strtoul(windowId.c_str(), nullptr, 10);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom icon = XInternAtom(x.d, "_NET_WM_ICON", False);
    // Two units cover just the first icon's width and height; a 48 by 32 icon yields {48, 32}.
    if (XGetWindowProperty(x.d, w, icon, 0, 2, False, XA_CARDINAL, &type, &format, &items, &after, &data) != Success)
        return {0, 0};
    std::pair<long, long> size{0, 0};
    // Each icon is its width and height, then that many pixels (as longs on the client side).
    if (data && type == XA_CARDINAL && format == 32 && items == 2) {
        const long* v = reinterpret_cast<const long*>(data);
        size = {v[0], v[1]};
    }
    if (data) XFree(data);
    return size;
}

}  // namespace lh::test
