/*
 * Stores a hot key as one WORD, with the virtual key in the low byte and the modifier flags in the
 * high byte. One shared table converts modifiers between the settings' MOD_ bits and the field's
 * HOTKEYF_ bits, and turns them into a readable name.
 */
#include "ui/HotKey.h"

#include "ui/ControlRegistry.h"
#include "ui/Messages.h"
#include "ui/VirtualKeys.h"

namespace ui {

LRESULT HotKeyControl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case HKM_SETHOTKEY:
            // The view is notified only when the value actually changes.
            if (m_value != static_cast<WORD>(wParam)) {
                m_value = static_cast<WORD>(wParam);
                NotifyView(Change::Value);
            }
            return 0;
        case HKM_GETHOTKEY: return m_value;
        default: return Window::DefWindowProc(message, wParam, lParam);
    }
}

void HotKeyCtrl::SetHotKey(WORD virtualKey, WORD modifiers) const {
    // For example, key 0x41 with modifiers 0x02 packs as 0x0241; any bits above each byte are
    // dropped.
    Send(HKM_SETHOTKEY, static_cast<WPARAM>((virtualKey & 0xFF) | ((modifiers & 0xFF) << 8)));
}

void HotKeyCtrl::GetHotKey(WORD& virtualKey, WORD& modifiers) const {
    WORD value = GetHotKey();
    virtualKey = value & 0xFF;
    modifiers = (value >> 8) & 0xFF;
}

WORD HotKeyCtrl::GetHotKey() const { return static_cast<WORD>(Send(HKM_GETHOTKEY)); }

namespace {

// Each modifier as the settings store it (MOD_), as a hot key field holds it (HOTKEYF_), and as
// a hot key's name shows it, in the order the name shows them.
struct Modifier {
    UINT mod;
    WORD field;
    const char* name;
};
constexpr Modifier kModifiers[] = {
    {MOD_CONTROL, HOTKEYF_CONTROL, "Ctrl"},
    {MOD_SHIFT, HOTKEYF_SHIFT, "Shift"},
    {MOD_ALT, HOTKEYF_ALT, "Alt"},
};

}  // namespace

WORD ModToHotKeyFlags(UINT mod) {
    WORD flags = 0;
    // Bits not in the table are dropped in both directions.
    for (const Modifier& modifier : kModifiers) {
        if (mod & modifier.mod) flags |= modifier.field;
    }
    return flags;
}

WORD HotKeyFlagsToMod(WORD flags) {
    WORD mod = 0;
    for (const Modifier& modifier : kModifiers) {
        if (flags & modifier.field) mod |= static_cast<WORD>(modifier.mod);
    }
    return mod;
}

std::string HotKeyName(WORD value) {
    int vk = value & 0xFF;
    int modifiers = (value >> 8) & 0xFF;
    // No key and no modifiers get a fixed name.
    if (vk == 0 && modifiers == 0) return "なし";
    std::string name;
    for (const Modifier& modifier : kModifiers) {
        if (modifiers & modifier.field) name += std::string(modifier.name) + " + ";
    }
    // Modifiers come in table order, each followed by " + ", so with no key the name ends with " +
    // ".
    return vk == 0 ? name : name + VirtualKeyName(static_cast<WORD>(vk));
}

void RegisterHotKeyKind(ControlRegistry& registry) {
    registry.Add<HotKeyControl>(WindowKind::HotKey);
}

}  // namespace ui
