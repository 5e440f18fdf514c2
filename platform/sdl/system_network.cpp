/*
 * Folds the linked list from getifaddrs into one record per interface name, in first-seen order. A
 * failed call is reported on standard error and gives an empty result, the same as a system with
 * no interfaces.
 */
#include "system_network.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lh {

std::vector<NetworkInterfaceInfo> SystemNetwork::interfaces() const {
    std::vector<NetworkInterfaceInfo> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        std::fprintf(stderr, "network: cannot list the network interfaces: %s\n", std::strerror(errno));
        return out;
    }
    // An interface appears once per address family; it is active if any entry says so.
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        unsigned flags = a->ifa_flags;
        bool active = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& i) { return i.name == a->ifa_name; });
        if (it == out.end()) out.push_back({a->ifa_name, active});
        else it->active = it->active || active;
    }
    // The list is freed only on this path, as a failed call hands over nothing to free.
    freeifaddrs(list);
    return out;
}

}  // namespace lh
