// The lantern icon the window shows, built into the program (packaging/icons/64).
#pragma once

#include <cstddef>
#include <cstdint>

namespace lh {

extern const std::uint8_t kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;

}  // namespace lh
