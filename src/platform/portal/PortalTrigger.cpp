#include "platform/portal/PortalTrigger.h"

#include "platform/x11/keys/ServerKeyActions.h"
#include "platform/x11/keys/VirtualKeySyms.h"
#include "ui/Messages.h"
#include "ui/VirtualKeys.h"

namespace portal {

std::string PortalTrigger(unsigned modifiers, unsigned virtualKey) {
    const unsigned keySym = x11::KeySymOfVirtualKey(virtualKey);
    if (keySym == 0) return {};
    std::string trigger;
    if (modifiers & ui::MOD_CONTROL) trigger += "CTRL+";
    if (modifiers & ui::MOD_ALT) trigger += "ALT+";
    if (modifiers & ui::MOD_SHIFT) trigger += "SHIFT+";
    // The key table gives letters their lower-case syms; the capital's sym names the same key.
    const bool letter = virtualKey >= ui::kVkA && virtualKey <= ui::kVkZ;
    return trigger + (letter ? std::string(1, static_cast<char>(virtualKey)) : x11::KeySymName(keySym));
}

}  // namespace portal
