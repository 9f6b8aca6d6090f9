#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string>

namespace x11 {

// The X server acts on some key combinations itself, before any client sees them: with the
// usual keymaps Ctrl+Alt+F1 … F12 switch consoles, Ctrl+Alt+KP_Add and KP_Subtract change the
// video mode, Ctrl+Alt+KP_Divide and KP_Multiply break grabs. The keyboard map says which: the
// key sym it gives for the key with the combination's modifiers held names one of the server's
// actions. A grab on such a combination is taken, but its presses never arrive.
//
// The sym of the server's action for the key (a key code) with the modifiers (an X modifier
// mask) held; 0 when the combination reaches clients. The keymap is read from the server of
// $DISPLAY at each call, so the answer follows a keyboard that changed. Any thread.
std::uint32_t ServerActionOf(xcb_keycode_t keycode, std::uint16_t modifiers);

// The name of a key sym ("XF86Next_VMode", "KP_Add"); its number when it has none.
std::string KeySymName(std::uint32_t keysym);

}  // namespace x11
