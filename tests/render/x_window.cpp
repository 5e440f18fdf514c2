/*
 * Sends close and focus requests to an X display through Xlib and checks whether a window manager
 * is present. Each function opens its own connection, gives up with false if that fails, and
 * closes it on return, so calls share no state.
 */
#include "x_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace lh::test {

namespace {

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
    Status sent = XSendEvent(x.d, w, False, NoEventMask, &e);
    // Waits until the server has processed the event, before the connection closes.
    XSync(x.d, False);
    return sent != 0;
}

bool takeFocusAway(const std::string& display) {
    Connection x(display);
    if (!x.d) return false;
    XSetInputFocus(x.d, None, RevertToNone, CurrentTime);
    XSync(x.d, False);
    return true;
}

bool windowManagerRunning(const std::string& display) {
    Connection x(display);
    if (!x.d) return false;
    // True means look up without creating: None says the name was never interned, so no window can
    // have the property.
    Atom check = XInternAtom(x.d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int got = XGetWindowProperty(x.d, DefaultRootWindow(x.d), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                 &after, &data);
    bool running = got == Success && type == XA_WINDOW && count == 1;
    // Xlib allocated this, so it is freed whatever the answer is.
    if (data) XFree(data);
    return running;
}

}  // namespace lh::test
