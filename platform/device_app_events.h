// Application notifications of a device backend. The game listens through the AppEvents
// interface; the backend's loop (the desktop window, the browser page) calls the methods
// below when the system reports something. Keeping the screen awake is the backend's own.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/services/app_events.h"

namespace lh {

class DeviceAppEvents : public AppEvents {
public:
    void onActivate(Listener l) override { activate_.push_back(std::move(l)); }
    void onDeactivate(Listener l) override { deactivate_.push_back(std::move(l)); }
    void onStageActivate(Listener l) override { stageActivate_.push_back(std::move(l)); }
    void onKey(KeyListener l) override { keys_.push_back(std::move(l)); }
    int onNetworkChange(Listener l) override;
    void removeNetworkListener(int token) override { network_.erase(token); }

    // Remembers the switch and hands it to the backend (applyKeepAwake).
    void setKeepAwake(bool on) override {
        keepAwake_ = on;
        applyKeepAwake(on);
    }
    bool keepAwake() const override { return keepAwake_; }
    void exit() override { ended_ = true; }
    bool ended() const override { return ended_; }

    // ---- called by the backend's loop
    // The application has come to the front for the first time, as on a phone at launch:
    // the activation listeners run once (the stage's do not: nothing was paused).
    void launched();
    // The application came to the front: activation listeners, then the stage's. Does nothing
    // when it is active already (focus and restore often arrive together).
    void activate();
    // The application went to the back (focus lost, minimised). Does nothing when inactive.
    void deactivate();
    bool active() const { return active_; }
    // A device key was pressed; true when a listener suppressed the system's own handling.
    bool key(DeviceKey key);
    void networkChanged();

protected:
    // Keeps the screen saver and display sleep away while on.
    virtual void applyKeepAwake(bool on) = 0;

private:
    static void run(const std::vector<Listener>& listeners);

    std::vector<Listener> activate_, deactivate_, stageActivate_;
    std::vector<KeyListener> keys_;
    std::map<int, Listener> network_;
    int nextToken_ = 1;
    bool keepAwake_ = false;
    bool ended_ = false;
    bool active_ = true;
    bool launched_ = false;
};

}  // namespace lh
