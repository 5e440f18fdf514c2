/*
 * Relays system notifications to the registered listeners in registration order, with flags that
 * swallow repeated launch, activate and deactivate calls.
 */
#include "platform/device_app_events.h"

namespace lh {

int DeviceAppEvents::onNetworkChange(Listener l) {
    int token = nextToken_++;
    network_[token] = std::move(l);
    return token;
}

// A copy, so that a listener may add listeners while they run.
void DeviceAppEvents::run(const std::vector<Listener>& listeners) {
    std::vector<Listener> snapshot = listeners;
    for (auto& l : snapshot)
        if (l) l();
}

void DeviceAppEvents::launched() {
    if (launched_) return;
    launched_ = true;
    run(activate_);
}

void DeviceAppEvents::activate() {
    // active_ starts true, so this does nothing until deactivate() has run once.
    if (active_) return;
    active_ = true;
    run(activate_);
    run(stageActivate_);
}

void DeviceAppEvents::deactivate() {
    if (!active_) return;
    active_ = false;
    run(deactivate_);
}

bool DeviceAppEvents::key(DeviceKey key) {
    KeyPress press{key};
    std::vector<KeyListener> snapshot = keys_;
    // Later listeners still get a press that an earlier one suppressed.
    for (auto& l : snapshot)
        if (l) l(press);
    return press.defaultSuppressed;
}

void DeviceAppEvents::networkChanged() {
    // A listener removed by an earlier one does not run.
    std::vector<int> tokens;
    // Only the tokens present now: a listener added during the run waits for the next change.
    for (auto& [token, l] : network_) tokens.push_back(token);
    for (int token : tokens) {
        auto it = network_.find(token);
        if (it == network_.end() || !it->second) continue;
        // Copied because a listener removing its own token would destroy the stored function
        // mid-call.
        Listener l = it->second;
        l();
    }
}

}  // namespace lh
