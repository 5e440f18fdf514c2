// The network interfaces the system reports (getifaddrs). An interface counts as active
// when it is up and running and is not the loopback interface.
#pragma once

#include "platform/services/network.h"

namespace lh {

class SystemNetwork : public NetworkInfo {
public:
    bool supported() const override { return true; }
    // One entry per interface name, in the order the system lists them.
    std::vector<NetworkInterfaceInfo> interfaces() const override;
};

}  // namespace lh
