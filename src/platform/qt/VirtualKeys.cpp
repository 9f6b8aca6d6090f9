/*
 * Translates Qt key codes into the virtual-key codes the program's hot keys use, and tells
 * modifier-only keys apart. Letters, digits and F1 to F24 are mapped by offset within their
 * ranges. Every other key comes from two small tables searched in order, the keypad table first
 * when the key came from the keypad. The same Qt code can therefore name either a keypad key or a
 * main-keyboard key.
 */
#include "platform/qt/VirtualKeys.h"

#include <Qt>

#include "ui/VirtualKeys.h"

namespace qtview {

namespace {

struct KeyPair {
    int qt;
    ui::WORD vk;
};

// Both Key_Tab and Key_Backtab, which Qt reports for Shift+Tab, map to the Tab key. Return and
// keypad Enter both map to the Return key. Several Qt codes share one virtual key, so the mapping
// is not reversible.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, ui::kVkBack}, {Qt::Key_Tab, ui::kVkTab},      {Qt::Key_Backtab, ui::kVkTab},   {Qt::Key_Return, ui::kVkReturn},
    {Qt::Key_Enter, ui::kVkReturn},     {Qt::Key_Pause, ui::kVkPause},    {Qt::Key_Escape, ui::kVkEscape},    {Qt::Key_Space, ui::kVkSpace},
    {Qt::Key_PageUp, ui::kVkPrior},    {Qt::Key_PageDown, ui::kVkNext}, {Qt::Key_End, ui::kVkEnd},       {Qt::Key_Home, ui::kVkHome},
    {Qt::Key_Left, ui::kVkLeft},      {Qt::Key_Up, ui::kVkUp},       {Qt::Key_Right, ui::kVkRight},     {Qt::Key_Down, ui::kVkDown},
    {Qt::Key_Print, ui::kVkSnapshot},     {Qt::Key_Insert, ui::kVkInsert},   {Qt::Key_Delete, ui::kVkDelete},
    // Punctuation keys of the US layout, unshifted and shifted.
    {Qt::Key_Semicolon, ui::kVkOem1}, {Qt::Key_Colon, ui::kVkOem1},    {Qt::Key_Equal, ui::kVkOemPlus},     {Qt::Key_Plus, ui::kVkOemPlus},
    {Qt::Key_Comma, ui::kVkOemComma},     {Qt::Key_Less, ui::kVkOemComma},     {Qt::Key_Minus, ui::kVkOemMinus},     {Qt::Key_Underscore, ui::kVkOemMinus},
    {Qt::Key_Period, ui::kVkOemPeriod},    {Qt::Key_Greater, ui::kVkOemPeriod},  {Qt::Key_Slash, ui::kVkOem2},     {Qt::Key_Question, ui::kVkOem2},
    {Qt::Key_QuoteLeft, ui::kVkOem3}, {Qt::Key_AsciiTilde, ui::kVkOem3}, {Qt::Key_BracketLeft, ui::kVkOem4}, {Qt::Key_BraceLeft, ui::kVkOem4},
    {Qt::Key_Backslash, ui::kVkOem5}, {Qt::Key_Bar, ui::kVkOem5},      {Qt::Key_BracketRight, ui::kVkOem6}, {Qt::Key_BraceRight, ui::kVkOem6},
    {Qt::Key_Apostrophe, ui::kVkOem7}, {Qt::Key_QuoteDbl, ui::kVkOem7},
    // Shifted digits.
    {Qt::Key_Exclam, ui::kVk0 + 1},     {Qt::Key_At, ui::kVk0 + 2},        {Qt::Key_NumberSign, ui::kVk0 + 3}, {Qt::Key_Dollar, ui::kVk0 + 4},
    {Qt::Key_Percent, ui::kVk0 + 5},    {Qt::Key_AsciiCircum, ui::kVk0 + 6}, {Qt::Key_Ampersand, ui::kVk0 + 7}, {Qt::Key_Asterisk, ui::kVk0 + 8},
    {Qt::Key_ParenLeft, ui::kVk0 + 9},  {Qt::Key_ParenRight, ui::kVk0},
};

// Consulted only when keypad is set. These Qt codes also stand for main-keyboard punctuation
// (Key_Asterisk is the shifted 8 in kKeys), so the flag decides which key is meant.
constexpr KeyPair kKeypad[] = {
    {Qt::Key_Asterisk, ui::kVkMultiply}, {Qt::Key_Plus, ui::kVkAdd}, {Qt::Key_Minus, ui::kVkSubtract},
    {Qt::Key_Period, ui::kVkDecimal},   {Qt::Key_Slash, ui::kVkDivide},
};

}  // namespace

ui::WORD VirtualKeyFromQt(int key, bool keypad) {
    // Example: keypad Key_7 gives kVkNumpad0 + 7. The same code without the flag falls to the
    // digit offset below and gives kVk0 + 7.
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<ui::WORD>(ui::kVkNumpad0 + (key - Qt::Key_0));
    if (keypad) {
        for (const KeyPair& pair : kKeypad) {
            if (pair.qt == key) return pair.vk;
        }
    }
    // Offsets within each range: Key_C gives kVkA + 2, and Key_F10 gives kVkF1 + 9. A keypad key
    // missing from kKeypad, such as Enter, ends up here as its main-keyboard key.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<ui::WORD>(ui::kVkA + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<ui::WORD>(ui::kVk0 + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<ui::WORD>(ui::kVkF1 + (key - Qt::Key_F1));
    for (const KeyPair& pair : kKeys) {
        if (pair.qt == key) return pair.vk;
    }
    return 0;
}

// Lock keys are counted with Shift, Control, Alt, AltGr and the Meta, Super and Hyper keys, so
// none of them is taken as a key of its own.
bool IsModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock: return true;
        default: return false;
    }
}

}  // namespace qtview
