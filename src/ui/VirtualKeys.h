#pragma once

#include <string>

#include "ui/Types.h"

namespace ui {

// Virtual-key codes: the key numbers the settings store hot keys with, and the one place that
// names them. The backends map them to their own keys (platform/x11/keys to X key syms,
// platform/qt from Qt's keys).
enum VirtualKey : WORD {
    kVkBack = 0x08,
    kVkTab = 0x09,
    kVkClear = 0x0C,
    kVkReturn = 0x0D,
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkMenu = 0x12,  // Alt
    kVkPause = 0x13,
    kVkCapital = 0x14,
    kVkKana = 0x15,
    kVkKanji = 0x19,
    kVkEscape = 0x1B,
    kVkConvert = 0x1C,
    kVkNonConvert = 0x1D,
    kVkSpace = 0x20,
    kVkPrior = 0x21,  // Page Up
    kVkNext = 0x22,   // Page Down
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkSelect = 0x29,
    kVkExecute = 0x2B,
    kVkSnapshot = 0x2C,  // Print
    kVkInsert = 0x2D,
    kVkDelete = 0x2E,
    kVkHelp = 0x2F,
    kVk0 = 0x30,  // '0' … '9'
    kVk9 = 0x39,
    kVkA = 0x41,  // 'A' … 'Z'
    kVkZ = 0x5A,
    kVkLeftWin = 0x5B,
    kVkRightWin = 0x5C,
    kVkApps = 0x5D,
    kVkSleep = 0x5F,
    kVkNumpad0 = 0x60,  // … kVkNumpad9
    kVkNumpad9 = 0x69,
    kVkMultiply = 0x6A,  // the keypad's operators: Multiply, Add, Separator, Subtract, Decimal, Divide
    kVkAdd = 0x6B,
    kVkSeparator = 0x6C,
    kVkSubtract = 0x6D,
    kVkDecimal = 0x6E,
    kVkDivide = 0x6F,
    kVkF1 = 0x70,  // … kVkF24
    kVkF12 = 0x7B,
    kVkF24 = 0x87,
    kVkNumLock = 0x90,
    kVkScroll = 0x91,
    kVkLeftShift = 0xA0,
    kVkRightShift = 0xA1,
    kVkLeftControl = 0xA2,
    kVkRightControl = 0xA3,
    kVkLeftMenu = 0xA4,
    kVkRightMenu = 0xA5,
    kVkBrowserBack = 0xA6,
    kVkBrowserForward = 0xA7,
    kVkBrowserRefresh = 0xA8,
    kVkBrowserStop = 0xA9,
    kVkBrowserSearch = 0xAA,
    kVkBrowserFavorites = 0xAB,
    kVkBrowserHome = 0xAC,
    kVkVolumeMute = 0xAD,
    kVkVolumeDown = 0xAE,
    kVkVolumeUp = 0xAF,
    kVkMediaNextTrack = 0xB0,
    kVkMediaPrevTrack = 0xB1,
    kVkMediaStop = 0xB2,
    kVkMediaPlayPause = 0xB3,
    kVkLaunchMail = 0xB4,
    kVkLaunchMediaSelect = 0xB5,
    kVkLaunchApp1 = 0xB6,
    kVkLaunchApp2 = 0xB7,
    kVkOem1 = 0xBA,       // ; :
    kVkOemPlus = 0xBB,    // = +
    kVkOemComma = 0xBC,   // , <
    kVkOemMinus = 0xBD,   // - _
    kVkOemPeriod = 0xBE,  // . >
    kVkOem2 = 0xBF,       // / ?
    kVkOem3 = 0xC0,       // ` ~
    kVkOem4 = 0xDB,       // [ {
    kVkOem5 = 0xDC,       // \ |
    kVkOem6 = 0xDD,       // ] }
    kVkOem7 = 0xDE,       // ' "
    kVkOem102 = 0xE2,     // the extra key beside the left Shift: < >
};

// The name a key shows in a hot key field ("F1", "Num 0", "Page Up"); a code without a name
// shows as its number ("0x5D").
std::string VirtualKeyName(WORD code);

}  // namespace ui
