#include "ui/HotKey.h"

#include <cstdio>

#include "ui/ControlRegistry.h"
#include "ui/Messages.h"

namespace ui {

LRESULT HotKeyControl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case HKM_SETHOTKEY:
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
    Send(HKM_SETHOTKEY, static_cast<WPARAM>((virtualKey & 0xFF) | ((modifiers & 0xFF) << 8)));
}

void HotKeyCtrl::GetHotKey(WORD& virtualKey, WORD& modifiers) const {
    WORD value = GetHotKey();
    virtualKey = value & 0xFF;
    modifiers = (value >> 8) & 0xFF;
}

WORD HotKeyCtrl::GetHotKey() const { return static_cast<WORD>(Send(HKM_GETHOTKEY)); }

namespace {
std::string KeyName(int vk) {
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, static_cast<char>(vk));
    if (vk >= 0x70 && vk <= 0x87) return "F" + std::to_string(vk - 0x70 + 1);
    if (vk >= 0x60 && vk <= 0x69) return "Num " + std::to_string(vk - 0x60);
    switch (vk) {
        case 0x08: return "Backspace";
        case 0x09: return "Tab";
        case 0x0D: return "Enter";
        case 0x13: return "Pause";
        case 0x1B: return "Esc";
        case 0x20: return "Space";
        case 0x21: return "Page Up";
        case 0x22: return "Page Down";
        case 0x23: return "End";
        case 0x24: return "Home";
        case 0x25: return "Left";
        case 0x26: return "Up";
        case 0x27: return "Right";
        case 0x28: return "Down";
        case 0x2C: return "Print";
        case 0x2D: return "Insert";
        case 0x2E: return "Delete";
        case 0x6A: return "Num *";
        case 0x6B: return "Num +";
        case 0x6D: return "Num -";
        case 0x6E: return "Num .";
        case 0x6F: return "Num /";
        case 0xBA: return ";";
        case 0xBB: return "=";
        case 0xBC: return ",";
        case 0xBD: return "-";
        case 0xBE: return ".";
        case 0xBF: return "/";
        case 0xC0: return "`";
        case 0xDB: return "[";
        case 0xDC: return "\\";
        case 0xDD: return "]";
        case 0xDE: return "'";
        default: {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", vk);
            return hex;
        }
    }
}
}  // namespace

std::string HotKeyName(WORD value) {
    int vk = value & 0xFF;
    int modifiers = (value >> 8) & 0xFF;
    if (vk == 0 && modifiers == 0) return "なし";
    std::string name;
    if (modifiers & HOTKEYF_CONTROL) name += "Ctrl + ";
    if (modifiers & HOTKEYF_SHIFT) name += "Shift + ";
    if (modifiers & HOTKEYF_ALT) name += "Alt + ";
    return vk == 0 ? name : name + KeyName(vk);
}

void RegisterHotKeyKind(ControlRegistry& registry) {
    registry.Add<HotKeyControl>(WindowKind::HotKey);
}

}  // namespace ui
