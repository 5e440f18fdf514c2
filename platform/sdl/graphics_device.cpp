/*
 * On desktop Linux, looks under /dev for the device node of a graphics card.
 */
#include "graphics_device.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace lh {

bool hasGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    // With an error code, a missing /dev/dri gives an empty loop instead of an exception.
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

}  // namespace lh
