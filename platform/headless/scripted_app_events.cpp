#include "scripted_app_events.h"

#include <utility>

namespace lh {

void ScriptedAppEvents::onActivate(Listener l) { activate_.push_back(std::move(l)); }
void ScriptedAppEvents::onDeactivate(Listener l) { deactivate_.push_back(std::move(l)); }
void ScriptedAppEvents::onStageActivate(Listener l) { stageActivate_.push_back(std::move(l)); }
void ScriptedAppEvents::onKey(KeyListener l) { key_.push_back(std::move(l)); }

int ScriptedAppEvents::onNetworkChange(Listener l) {
    int token = nextToken_++;
    network_[token] = std::move(l);
    return token;
}

void ScriptedAppEvents::removeNetworkListener(int token) { network_.erase(token); }

// A listener may add listeners or end the application: each notification goes to the
// listeners there were when it was sent, and stops once the application has ended.
void ScriptedAppEvents::send(const std::vector<Listener>& listeners) {
    std::vector<Listener> now = listeners;
    for (auto& l : now) {
        if (ended_) return;
        if (l) l();
    }
}

void ScriptedAppEvents::activate() { send(activate_); }
void ScriptedAppEvents::deactivate() { send(deactivate_); }
void ScriptedAppEvents::stageActivate() { send(stageActivate_); }

bool ScriptedAppEvents::pressKey(DeviceKey key) {
    KeyPress press{key};
    std::vector<KeyListener> now = key_;
    for (auto& l : now) {
        if (ended_) break;
        if (l) l(press);
    }
    return press.defaultSuppressed;
}

void ScriptedAppEvents::networkChanged() {
    // A listener removed by an earlier one during this notification is not called.
    std::vector<int> tokens;
    for (const auto& [token, l] : network_) tokens.push_back(token);
    for (int token : tokens) {
        if (ended_) return;
        auto it = network_.find(token);
        if (it == network_.end()) continue;
        Listener l = it->second;
        if (l) l();
    }
}

}  // namespace lh
