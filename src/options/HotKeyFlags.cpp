#include "options/HotKeyFlags.h"

#include "ui/Messages.h"

namespace {
constexpr std::uint16_t kModAlt = 1;
constexpr std::uint16_t kModControl = 2;
constexpr std::uint16_t kModShift = 4;
}  // namespace

std::uint16_t ModToHotKeyFlags(std::uint16_t mod) {
    std::uint16_t flags = 0;
    if (mod & kModShift) flags |= ui::HOTKEYF_SHIFT;
    if (mod & kModControl) flags |= ui::HOTKEYF_CONTROL;
    if (mod & kModAlt) flags |= ui::HOTKEYF_ALT;
    return flags;
}

std::uint16_t HotKeyFlagsToMod(std::uint16_t flags) {
    std::uint16_t mod = 0;
    if (flags & ui::HOTKEYF_SHIFT) mod |= kModShift;
    if (flags & ui::HOTKEYF_CONTROL) mod |= kModControl;
    if (flags & ui::HOTKEYF_ALT) mod |= kModAlt;
    return mod;
}
