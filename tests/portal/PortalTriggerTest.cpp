// The hot keys as the program stores them, turned into the triggers the desktop portal takes.
#include <gtest/gtest.h>

#include <string>

#include "platform/portal/PortalTrigger.h"
#include "ui/Messages.h"
#include "ui/VirtualKeys.h"

namespace {

struct Case {
    unsigned modifiers;
    unsigned virtualKey;
    const char* trigger;
};

constexpr unsigned kAlt = ui::MOD_ALT;
constexpr unsigned kCtrl = ui::MOD_CONTROL;
constexpr unsigned kShift = ui::MOD_SHIFT;

TEST(PortalTrigger, NamesTheModifiersAndTheKeyAsTheShortcutsTake) {
    const Case cases[] = {
        {kCtrl | kAlt, 'N', "CTRL+ALT+N"},
        {kCtrl | kAlt | kShift, 'A', "CTRL+ALT+SHIFT+A"},
        {kShift, 'Z', "SHIFT+Z"},
        {kAlt, '0', "ALT+0"},
        {kCtrl, '9', "CTRL+9"},
        {0, ui::kVkF1, "F1"},
        {kCtrl | kShift, 0x71, "CTRL+SHIFT+F2"},
        {kAlt, ui::kVkF24, "ALT+F24"},
        {kCtrl, ui::kVkNext, "CTRL+Next"},
        {kCtrl, ui::kVkPrior, "CTRL+Prior"},
        {kCtrl | kAlt, ui::kVkLeft, "CTRL+ALT+Left"},
        {kCtrl | kAlt, ui::kVkDown, "CTRL+ALT+Down"},
        {kAlt, ui::kVkHome, "ALT+Home"},
        {kAlt, ui::kVkEnd, "ALT+End"},
        {kCtrl, ui::kVkInsert, "CTRL+Insert"},
        {kCtrl, ui::kVkDelete, "CTRL+Delete"},
        {kCtrl, ui::kVkSpace, "CTRL+space"},
        {kCtrl, ui::kVkReturn, "CTRL+Return"},
        {kCtrl, ui::kVkEscape, "CTRL+Escape"},
        {kAlt, ui::kVkTab, "ALT+Tab"},
        {0, ui::kVkPause, "Pause"},
        {0, ui::kVkSnapshot, "Print"},
        {kCtrl, ui::kVkNumpad0, "CTRL+KP_0"},
        {kCtrl, ui::kVkNumpad9, "CTRL+KP_9"},
        {kCtrl | kAlt, ui::kVkAdd, "CTRL+ALT+KP_Add"},
        {kCtrl, ui::kVkOemComma, "CTRL+comma"},
        {kCtrl, ui::kVkOem2, "CTRL+slash"},
        // Bits that are no MOD_ flag name no modifier.
        {kCtrl | 8, 'B', "CTRL+B"},
        // No key, or a code that names none: no trigger.
        {0, 0, ""},
        {kCtrl | kAlt, 0, ""},
        {kCtrl, 0xFF, ""},
        {kCtrl, 0x07, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(portal::PortalTrigger(c.modifiers, c.virtualKey), c.trigger)
            << "modifiers " << c.modifiers << ", key 0x" << std::hex << c.virtualKey;
    }
}

}  // namespace
