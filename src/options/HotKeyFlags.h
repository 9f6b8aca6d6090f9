#pragma once

#include <cstdint>

// Hot keys are stored and registered with MOD_ flags (1 Alt, 2 Control, 4 Shift), but the
// hot key control works with HOTKEYF_ flags (1 Shift, 2 Control, 4 Alt, 8 extended key).
// Bits the other side has no meaning for are dropped.
std::uint16_t ModToHotKeyFlags(std::uint16_t mod);
std::uint16_t HotKeyFlagsToMod(std::uint16_t flags);
