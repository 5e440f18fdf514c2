// Application notifications (activation, keys, network change) and application-wide switches.
#pragma once

#include <functional>
#include <string>

namespace lh {

enum class DeviceKey { Back, Menu, Search };

const char* keyName(DeviceKey key);

// A key press as the application reports it. A listener that handles the key calls
// suppressDefault() so the system's own handling (leaving the app on back) does not happen.
struct KeyPress {
    DeviceKey key;
    bool defaultSuppressed = false;
    void suppressDefault() { defaultSuppressed = true; }
};

class AppEvents {
public:
    using Listener = std::function<void()>;
    using KeyListener = std::function<void(KeyPress&)>;

    virtual ~AppEvents() = default;

    // The application came to the foreground / went to the background.
    virtual void onActivate(Listener l) = 0;
    virtual void onDeactivate(Listener l) = 0;
    // The stage got focus again (sent after the application's activation).
    virtual void onStageActivate(Listener l) = 0;
    virtual void onKey(KeyListener l) = 0;
    // The device's network interfaces changed; the listener is returned a token to remove it.
    virtual int onNetworkChange(Listener l) = 0;
    virtual void removeNetworkListener(int token) = 0;

    virtual void setKeepAwake(bool on) = 0;
    virtual bool keepAwake() const = 0;
    // Ends the application; nothing runs after the current step returns to the platform.
    virtual void exit() = 0;
    virtual bool ended() const = 0;
};

}  // namespace lh
