#pragma once

#include <string>

namespace portal {

// A hot key as the desktop portal's shortcuts take it as a preferred trigger: the modifiers
// CTRL, ALT and SHIFT, then the key's xkbcommon key sym name, joined by "+" ("CTRL+ALT+N",
// "SHIFT+F2", "CTRL+Next"). The modifiers are the MOD_ flags the settings store (1 Alt,
// 2 Control, 4 Shift), the key a virtual-key code; letters are named in capitals, as the
// hot key field shows them. Empty for key 0 and for a code that names no key with a sym.
std::string PortalTrigger(unsigned modifiers, unsigned virtualKey);

}  // namespace portal
