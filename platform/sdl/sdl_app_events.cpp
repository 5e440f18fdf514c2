#include "sdl_app_events.h"

#include <SDL.h>

namespace lh {

int SdlAppEvents::onNetworkChange(Listener l) {
    int token = nextToken_++;
    network_[token] = std::move(l);
    return token;
}

void SdlAppEvents::setKeepAwake(bool on) {
    keepAwake_ = on;
    if (on) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

// A copy, so that a listener may add listeners while they run.
void SdlAppEvents::run(const std::vector<Listener>& listeners) {
    std::vector<Listener> snapshot = listeners;
    for (auto& l : snapshot)
        if (l) l();
}

void SdlAppEvents::launched() {
    if (launched_) return;
    launched_ = true;
    run(activate_);
}

void SdlAppEvents::activate() {
    if (active_) return;
    active_ = true;
    run(activate_);
    run(stageActivate_);
}

void SdlAppEvents::deactivate() {
    if (!active_) return;
    active_ = false;
    run(deactivate_);
}

bool SdlAppEvents::key(DeviceKey key) {
    KeyPress press{key};
    std::vector<KeyListener> snapshot = keys_;
    for (auto& l : snapshot)
        if (l) l(press);
    return press.defaultSuppressed;
}

void SdlAppEvents::networkChanged() {
    // A listener removed by an earlier one does not run.
    std::vector<int> tokens;
    for (auto& [token, l] : network_) tokens.push_back(token);
    for (int token : tokens) {
        auto it = network_.find(token);
        if (it == network_.end() || !it->second) continue;
        Listener l = it->second;
        l();
    }
}

}  // namespace lh
