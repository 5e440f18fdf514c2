// Application notifications that a test or script runner sends by hand.
// Listeners are kept in the order added and all of them hear each notification. Once the
// game has called exit(), the application is over and nothing more is delivered.
#pragma once

#include <map>
#include <vector>

#include "platform/services/app_events.h"

namespace lh {

class ScriptedAppEvents : public AppEvents {
public:
    void onActivate(Listener l) override;
    void onDeactivate(Listener l) override;
    void onStageActivate(Listener l) override;
    void onKey(KeyListener l) override;
    int onNetworkChange(Listener l) override;
    void removeNetworkListener(int token) override;

    void setKeepAwake(bool on) override { keepAwake_ = on; }
    bool keepAwake() const override { return keepAwake_; }
    void exit() override { ended_ = true; }
    bool ended() const override { return ended_; }

    // What the device would send.
    void activate();
    void deactivate();
    void stageActivate();
    // Gives true when a listener suppressed the system's own handling of the key.
    bool pressKey(DeviceKey key);
    void networkChanged();

    size_t networkListenerCount() const { return network_.size(); }

private:
    void send(const std::vector<Listener>& listeners);

    std::vector<Listener> activate_, deactivate_, stageActivate_;
    std::vector<KeyListener> key_;
    std::map<int, Listener> network_;
    int nextToken_ = 1;
    bool keepAwake_ = false;
    bool ended_ = false;
};

}  // namespace lh
