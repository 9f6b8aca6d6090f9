#pragma once

#include "ui/Types.h"

namespace platform {

// What became of a registration. Only Registered and KeptBySystem hold the combination;
// KeptBySystem means the grab was taken but the key never arrives, because the system spends
// that combination on an action of its own (on X servers the keyboard map says which: with
// the usual maps Ctrl+Alt+F1 … F12 switch consoles, Ctrl+Alt+KP_Add the video mode).
enum class HotKeyStatus {
    Registered,
    KeptBySystem,
    NoKey,          // key 0: no hot key set
    NoSuchKey,      // the keyboard has no such key, or the code names no key we know
    Taken,          // another program holds the combination
    Unavailable,    // no display, or the id is registered already
};

// Global hot keys. A registered combination (MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4 and a
// virtual-key code) reaches the window as WM_HOTKEY with the id in wParam, wherever the
// focus is. Registration fails for key 0 and for a combination another program holds, and
// the status says why.
// Register and Unregister on the UI thread.
class HotKeys {
public:
    virtual ~HotKeys() = default;
    virtual HotKeyStatus Register(ui::WindowHandle window, int id, unsigned modifiers, unsigned virtualKey) = 0;
    virtual bool Unregister(ui::WindowHandle window, int id) = 0;
};

}  // namespace platform
