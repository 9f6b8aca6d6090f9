#pragma once

#include "ui/Types.h"

namespace platform {

// Global hot keys. A registered combination (MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4 and a
// virtual-key code) reaches the window as WM_HOTKEY with the id in wParam, wherever the
// focus is. Registration fails for key 0 and for a combination another program holds.
// Register and Unregister on the UI thread.
class HotKeys {
public:
    virtual ~HotKeys() = default;
    virtual bool Register(ui::WindowHandle window, int id, unsigned modifiers, unsigned virtualKey) = 0;
    virtual bool Unregister(ui::WindowHandle window, int id) = 0;
};

}  // namespace platform
