#pragma once

#include <array>
#include <cstdint>

namespace settings {

inline constexpr int kHotKeyCount = 5;

// A hot key as Tavolin.ini stores it and the hot keys are registered with: MOD_ flags (1 Alt,
// 2 Control, 4 Shift) and a virtual-key code. Key 0 means no hot key.
struct HotKeyValue {
    std::uint16_t mod = 0;
    std::uint16_t key = 0;
    friend bool operator==(const HotKeyValue&, const HotKeyValue&) = default;
};

// The five hot keys, hot key 1 (next wallpaper) first.
using HotKeyValues = std::array<HotKeyValue, kHotKeyCount>;

}  // namespace settings
