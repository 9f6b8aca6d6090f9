/*
 * Translates the program's virtual-key codes into X key syms for the hot-key code.
 * KeySymOfVirtualKey first handles the ranges where both numberings run in step (letters, digits,
 * function keys, arrows, keypad digits and operators) by adding the code's offset within its range
 * to the range's first sym. It then searches kSingleKeys for any other code and gives 0 when
 * neither knows it. The enum names just the syms those two paths need, and only that search reads
 * the table.
 */
#include "platform/x11/keys/VirtualKeySyms.h"

#include "ui/VirtualKeys.h"

namespace x11 {

namespace {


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
    // Only the first letter's sym is named: the others are reached by offset, so the code kVkA + 4
    // gets kXkLowerA + 4.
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
    // Only Left is named; the other three arrows are reached by offset from it, so their syms must
    // follow it in the same order as the virtual keys.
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
    // The first of six keypad operator syms reached by offset; kXkKp0 and kXkF1 below likewise
    // start runs of ten and twenty-four.
    kXkKpMultiply = 0xffaa,
    kXkKp0 = 0xffb0,
    kXkF1 = 0xffbe,
    // Serves both the generic kVkShift and kVkLeftShift, so the two codes register the same key;
    // Control and Alt are paired the same way.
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
    // No run covers these syms, so they are reached only through kSingleKeys.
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

// One row of kSingleKeys: a virtual-key code and the sym it maps to.
struct Pair {
    unsigned virtualKey;
    unsigned keySym;
};

// The codes that are not part of a run (letters, digits, arrows, keypad digits and operators,
// function keys), which KeySymOfVirtualKey computes.
constexpr Pair kSingleKeys[] = {
    {ui::kVkBack, kXkBackSpace},
    {ui::kVkTab, kXkTab},
    {ui::kVkClear, kXkClear},
    {ui::kVkReturn, kXkReturn},
    {ui::kVkShift, kXkShiftL},
    {ui::kVkControl, kXkControlL},
    {ui::kVkMenu, kXkAltL},
    {ui::kVkPause, kXkPause},
    {ui::kVkCapital, kXkCapsLock},
    {ui::kVkKana, kXkHiraganaKatakana},
    {ui::kVkKanji, kXkKanji},
    {ui::kVkEscape, kXkEscape},
    {ui::kVkConvert, kXkHenkan},
    {ui::kVkNonConvert, kXkMuhenkan},
    {ui::kVkSpace, kXkSpace},
    {ui::kVkPrior, kXkPrior},
    {ui::kVkNext, kXkNext},
    {ui::kVkEnd, kXkEnd},
    {ui::kVkHome, kXkHome},
    {ui::kVkSelect, kXkSelect},
    {ui::kVkExecute, kXkExecute},
    {ui::kVkSnapshot, kXkPrint},
    {ui::kVkInsert, kXkInsert},
    {ui::kVkDelete, kXkDelete},
    {ui::kVkHelp, kXkHelp},
    {ui::kVkLeftWin, kXkSuperL},
    {ui::kVkRightWin, kXkSuperR},
    {ui::kVkApps, kXkMenu},
    {ui::kVkSleep, kXf86Sleep},
    {ui::kVkNumLock, kXkNumLock},
    {ui::kVkScroll, kXkScrollLock},
    {ui::kVkLeftShift, kXkShiftL},
    {ui::kVkRightShift, kXkShiftR},
    {ui::kVkLeftControl, kXkControlL},
    {ui::kVkRightControl, kXkControlR},
    {ui::kVkLeftMenu, kXkAltL},
    {ui::kVkRightMenu, kXkAltR},
    {ui::kVkBrowserBack, kXf86Back},
    {ui::kVkBrowserForward, kXf86Forward},
    {ui::kVkBrowserRefresh, kXf86Refresh},
    {ui::kVkBrowserStop, kXf86Stop},
    {ui::kVkBrowserSearch, kXf86Search},
    {ui::kVkBrowserFavorites, kXf86Favorites},
    {ui::kVkBrowserHome, kXf86HomePage},
    {ui::kVkVolumeMute, kXf86AudioMute},
    {ui::kVkVolumeDown, kXf86AudioLowerVolume},
    {ui::kVkVolumeUp, kXf86AudioRaiseVolume},
    {ui::kVkMediaNextTrack, kXf86AudioNext},
    {ui::kVkMediaPrevTrack, kXf86AudioPrev},
    {ui::kVkMediaStop, kXf86AudioStop},
    {ui::kVkMediaPlayPause, kXf86AudioPlay},
    {ui::kVkLaunchMail, kXf86Mail},
    {ui::kVkLaunchMediaSelect, kXf86AudioMedia},
    {ui::kVkLaunchApp1, kXf86MyComputer},
    {ui::kVkLaunchApp2, kXf86Calculator},
    {ui::kVkOem1, kXkSemicolon},
    {ui::kVkOemPlus, kXkEqual},
    {ui::kVkOemComma, kXkComma},
    {ui::kVkOemMinus, kXkMinus},
    {ui::kVkOemPeriod, kXkPeriod},
    {ui::kVkOem2, kXkSlash},
    {ui::kVkOem3, kXkGrave},
    {ui::kVkOem4, kXkBracketLeft},
    {ui::kVkOem5, kXkBackslash},
    {ui::kVkOem6, kXkBracketRight},
    {ui::kVkOem7, kXkApostrophe},
    {ui::kVkOem102, kXkLess},
};

}  // namespace

unsigned KeySymOfVirtualKey(unsigned vk) {
    if (vk >= ui::kVkA && vk <= ui::kVkZ) return kXkLowerA + (vk - ui::kVkA);
    if (vk >= ui::kVk0 && vk <= ui::kVk9) return vk;  // the digits' syms are their characters
    // F1 to F24 form one run: kVkF1 + 2, the third function key, gives kXkF1 + 2.
    if (vk >= ui::kVkF1 && vk <= ui::kVkF24) return kXkF1 + (vk - ui::kVkF1);
    if (vk >= ui::kVkLeft && vk <= ui::kVkDown) return kXkLeft + (vk - ui::kVkLeft);  // Left, Up, Right, Down
    if (vk >= ui::kVkNumpad0 && vk <= ui::kVkNumpad9) return kXkKp0 + (vk - ui::kVkNumpad0);
    // Multiply, Add, Separator, Subtract, Decimal, Divide: in the same order on both sides.
    if (vk >= ui::kVkMultiply && vk <= ui::kVkDivide) return kXkKpMultiply + (vk - ui::kVkMultiply);
    // Linear search over the table; the runs above are tested first, so a table entry whose code
    // lies inside a run would never be reached.
    for (const Pair& pair : kSingleKeys) {
        if (pair.virtualKey == vk) return pair.keySym;
    }
    // 0 means no X sym; X11HotKeys::Register answers NoSuchKey for it without starting the
    // backend.
    return 0;
}

}  // namespace x11
