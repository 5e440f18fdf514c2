/*
 * Serves a hand-set interface list; switching support off hides the list without erasing it.
 */
#include "scripted_network.h"

namespace lh {

ScriptedNetwork::ScriptedNetwork() { setOnline(true); }

std::vector<NetworkInterfaceInfo> ScriptedNetwork::interfaces() const {
    if (!supported_) return {};
    return interfaces_;
}

void ScriptedNetwork::setOnline(bool on) { interfaces_ = {{"lo", false}, {"wlan0", on}}; }

}  // namespace lh
