// Network interfaces a test sets by hand.
#pragma once

#include <utility>
#include <vector>

#include "platform/services/network.h"

namespace lh {

class ScriptedNetwork : public NetworkInfo {
public:
    // Starts supported and online.
    ScriptedNetwork();

    bool supported() const override { return supported_; }
    // Gives no interfaces while listing is not supported.
    std::vector<NetworkInterfaceInfo> interfaces() const override;

    void setSupported(bool on) { supported_ = on; }
    void setInterfaces(std::vector<NetworkInterfaceInfo> list) { interfaces_ = std::move(list); }
    // Online: "lo" inactive, then "wlan0" active. Offline: the same two, neither active.
    void setOnline(bool on);

private:
    bool supported_ = true;
    std::vector<NetworkInterfaceInfo> interfaces_;
};

}  // namespace lh
