// The device's network interfaces.
#pragma once

#include <string>
#include <vector>

namespace lh {

struct NetworkInterfaceInfo {
    std::string name;
    bool active = false;
};

class NetworkInfo {
public:
    virtual ~NetworkInfo() = default;
    // Whether this device can list its interfaces at all.
    virtual bool supported() const = 0;
    virtual std::vector<NetworkInterfaceInfo> interfaces() const = 0;
};

}  // namespace lh
