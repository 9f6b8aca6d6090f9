#pragma once

#include "ui/ControlRef.h"
#include "ui/Window.h"

namespace ui {

// A hot key field: a virtual-key code in the low byte and the HOTKEYF_ modifier flags in the
// high byte of one 16-bit value; 0 is "none".
class HotKeyControl final : public Window {
public:
    HotKeyControl() : Window(WindowKind::HotKey) {}
    WORD Value() const { return m_value; }

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    WORD m_value = 0;
};

class HotKeyCtrl : public ControlRef {
public:
    using ControlRef::ControlRef;
    void SetHotKey(WORD virtualKey, WORD modifiers) const;
    void GetHotKey(WORD& virtualKey, WORD& modifiers) const;
    WORD GetHotKey() const;
};

// The human name of a hot key value, such as "Ctrl + Alt + F1"; "なし" for none.
std::string HotKeyName(WORD value);

// Hot keys are stored and registered with MOD_ flags (1 Alt, 2 Control, 4 Shift), but a hot
// key field holds HOTKEYF_ flags (1 Shift, 2 Control, 4 Alt, 8 extended key). Bits the other
// side has no meaning for are dropped.
WORD ModToHotKeyFlags(UINT mod);
WORD HotKeyFlagsToMod(WORD flags);

class ControlRegistry;
// HotKeyControl models WindowKind::HotKey.
void RegisterHotKeyKind(ControlRegistry& registry);

}  // namespace ui
