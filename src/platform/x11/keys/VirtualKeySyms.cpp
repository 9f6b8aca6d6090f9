#include "platform/x11/keys/VirtualKeySyms.h"

namespace x11 {

namespace {

// Virtual-key codes.
enum VirtualKey : unsigned {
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
    kVkPrior = 0x21,
    kVkNext = 0x22,
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkDown = 0x28,
    kVkSelect = 0x29,
    kVkExecute = 0x2B,
    kVkSnapshot = 0x2C,
    kVkInsert = 0x2D,
    kVkDelete = 0x2E,
    kVkHelp = 0x2F,
    kVk0 = 0x30,
    kVk9 = 0x39,
    kVkA = 0x41,
    kVkZ = 0x5A,
    kVkLeftWin = 0x5B,
    kVkRightWin = 0x5C,
    kVkApps = 0x5D,
    kVkSleep = 0x5F,
    kVkNumpad0 = 0x60,
    kVkNumpad9 = 0x69,
    kVkMultiply = 0x6A,
    kVkDivide = 0x6F,
    kVkF1 = 0x70,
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

// X key syms (X11/keysymdef.h and XF86keysym.h values).
enum KeySym : unsigned {
    kXkSpace = 0x0020,
    kXkApostrophe = 0x0027,
    kXkComma = 0x002c,
    kXkMinus = 0x002d,
    kXkPeriod = 0x002e,
    kXkSlash = 0x002f,
    kXkSemicolon = 0x003b,
    kXkLess = 0x003c,
    kXkEqual = 0x003d,
    kXkBracketLeft = 0x005b,
    kXkBackslash = 0x005c,
    kXkBracketRight = 0x005d,
    kXkGrave = 0x0060,
    kXkLowerA = 0x0061,
    kXkBackSpace = 0xff08,
    kXkTab = 0xff09,
    kXkClear = 0xff0b,
    kXkReturn = 0xff0d,
    kXkPause = 0xff13,
    kXkScrollLock = 0xff14,
    kXkEscape = 0xff1b,
    kXkKanji = 0xff21,
    kXkMuhenkan = 0xff22,
    kXkHenkan = 0xff23,
    kXkHiraganaKatakana = 0xff27,
    kXkHome = 0xff50,
    kXkLeft = 0xff51,
    kXkPrior = 0xff55,
    kXkNext = 0xff56,
    kXkEnd = 0xff57,
    kXkSelect = 0xff60,
    kXkPrint = 0xff61,
    kXkExecute = 0xff62,
    kXkInsert = 0xff63,
    kXkMenu = 0xff67,
    kXkHelp = 0xff6a,
    kXkNumLock = 0xff7f,
    kXkKpMultiply = 0xffaa,
    kXkKp0 = 0xffb0,
    kXkF1 = 0xffbe,
    kXkShiftL = 0xffe1,
    kXkShiftR = 0xffe2,
    kXkControlL = 0xffe3,
    kXkControlR = 0xffe4,
    kXkCapsLock = 0xffe5,
    kXkAltL = 0xffe9,
    kXkAltR = 0xffea,
    kXkSuperL = 0xffeb,
    kXkSuperR = 0xffec,
    kXkDelete = 0xffff,
    kXf86AudioLowerVolume = 0x1008ff11,
    kXf86AudioMute = 0x1008ff12,
    kXf86AudioRaiseVolume = 0x1008ff13,
    kXf86AudioPlay = 0x1008ff14,
    kXf86AudioStop = 0x1008ff15,
    kXf86AudioPrev = 0x1008ff16,
    kXf86AudioNext = 0x1008ff17,
    kXf86HomePage = 0x1008ff18,
    kXf86Mail = 0x1008ff19,
    kXf86Search = 0x1008ff1b,
    kXf86Calculator = 0x1008ff1d,
    kXf86Back = 0x1008ff26,
    kXf86Forward = 0x1008ff27,
    kXf86Stop = 0x1008ff28,
    kXf86Refresh = 0x1008ff29,
    kXf86Sleep = 0x1008ff2f,
    kXf86Favorites = 0x1008ff30,
    kXf86AudioMedia = 0x1008ff32,
    kXf86MyComputer = 0x1008ff33,
};

struct Pair {
    unsigned virtualKey;
    unsigned keySym;
};

// The codes that are not part of a run (letters, digits, arrows, keypad digits and operators,
// function keys), which KeySymOfVirtualKey computes.
constexpr Pair kSingleKeys[] = {
    {kVkBack, kXkBackSpace},
    {kVkTab, kXkTab},
    {kVkClear, kXkClear},
    {kVkReturn, kXkReturn},
    {kVkShift, kXkShiftL},
    {kVkControl, kXkControlL},
    {kVkMenu, kXkAltL},
    {kVkPause, kXkPause},
    {kVkCapital, kXkCapsLock},
    {kVkKana, kXkHiraganaKatakana},
    {kVkKanji, kXkKanji},
    {kVkEscape, kXkEscape},
    {kVkConvert, kXkHenkan},
    {kVkNonConvert, kXkMuhenkan},
    {kVkSpace, kXkSpace},
    {kVkPrior, kXkPrior},
    {kVkNext, kXkNext},
    {kVkEnd, kXkEnd},
    {kVkHome, kXkHome},
    {kVkSelect, kXkSelect},
    {kVkExecute, kXkExecute},
    {kVkSnapshot, kXkPrint},
    {kVkInsert, kXkInsert},
    {kVkDelete, kXkDelete},
    {kVkHelp, kXkHelp},
    {kVkLeftWin, kXkSuperL},
    {kVkRightWin, kXkSuperR},
    {kVkApps, kXkMenu},
    {kVkSleep, kXf86Sleep},
    {kVkNumLock, kXkNumLock},
    {kVkScroll, kXkScrollLock},
    {kVkLeftShift, kXkShiftL},
    {kVkRightShift, kXkShiftR},
    {kVkLeftControl, kXkControlL},
    {kVkRightControl, kXkControlR},
    {kVkLeftMenu, kXkAltL},
    {kVkRightMenu, kXkAltR},
    {kVkBrowserBack, kXf86Back},
    {kVkBrowserForward, kXf86Forward},
    {kVkBrowserRefresh, kXf86Refresh},
    {kVkBrowserStop, kXf86Stop},
    {kVkBrowserSearch, kXf86Search},
    {kVkBrowserFavorites, kXf86Favorites},
    {kVkBrowserHome, kXf86HomePage},
    {kVkVolumeMute, kXf86AudioMute},
    {kVkVolumeDown, kXf86AudioLowerVolume},
    {kVkVolumeUp, kXf86AudioRaiseVolume},
    {kVkMediaNextTrack, kXf86AudioNext},
    {kVkMediaPrevTrack, kXf86AudioPrev},
    {kVkMediaStop, kXf86AudioStop},
    {kVkMediaPlayPause, kXf86AudioPlay},
    {kVkLaunchMail, kXf86Mail},
    {kVkLaunchMediaSelect, kXf86AudioMedia},
    {kVkLaunchApp1, kXf86MyComputer},
    {kVkLaunchApp2, kXf86Calculator},
    {kVkOem1, kXkSemicolon},
    {kVkOemPlus, kXkEqual},
    {kVkOemComma, kXkComma},
    {kVkOemMinus, kXkMinus},
    {kVkOemPeriod, kXkPeriod},
    {kVkOem2, kXkSlash},
    {kVkOem3, kXkGrave},
    {kVkOem4, kXkBracketLeft},
    {kVkOem5, kXkBackslash},
    {kVkOem6, kXkBracketRight},
    {kVkOem7, kXkApostrophe},
    {kVkOem102, kXkLess},
};

}  // namespace

unsigned KeySymOfVirtualKey(unsigned vk) {
    if (vk >= kVkA && vk <= kVkZ) return kXkLowerA + (vk - kVkA);
    if (vk >= kVk0 && vk <= kVk9) return vk;  // the digits' syms are their characters
    if (vk >= kVkF1 && vk <= kVkF24) return kXkF1 + (vk - kVkF1);
    if (vk >= kVkLeft && vk <= kVkDown) return kXkLeft + (vk - kVkLeft);  // Left, Up, Right, Down
    if (vk >= kVkNumpad0 && vk <= kVkNumpad9) return kXkKp0 + (vk - kVkNumpad0);
    // Multiply, Add, Separator, Subtract, Decimal, Divide: in the same order on both sides.
    if (vk >= kVkMultiply && vk <= kVkDivide) return kXkKpMultiply + (vk - kVkMultiply);
    for (const Pair& pair : kSingleKeys) {
        if (pair.virtualKey == vk) return pair.keySym;
    }
    return 0;
}

}  // namespace x11
