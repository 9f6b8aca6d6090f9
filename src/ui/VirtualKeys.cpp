/*
 * Turns a virtual-key code into the label a hot key field shows.
 */
#include "ui/VirtualKeys.h"

#include <cstdio>

namespace ui {

namespace {

struct NamedKey {
    WORD code;
    const char* name;
};

// The keys a hot key field names, apart from the runs VirtualKeyName counts out.
constexpr NamedKey kNamedKeys[] = {
    {kVkBack, "Backspace"}, {kVkTab, "Tab"},        {kVkReturn, "Enter"},      {kVkPause, "Pause"},
    {kVkEscape, "Esc"},     {kVkSpace, "Space"},    {kVkPrior, "Page Up"},     {kVkNext, "Page Down"},
    {kVkEnd, "End"},        {kVkHome, "Home"},      {kVkLeft, "Left"},         {kVkUp, "Up"},
    {kVkRight, "Right"},    {kVkDown, "Down"},      {kVkSnapshot, "Print"},    {kVkInsert, "Insert"},
    {kVkDelete, "Delete"},  {kVkMultiply, "Num *"}, {kVkAdd, "Num +"},         {kVkSubtract, "Num -"},
    {kVkDecimal, "Num ."},  {kVkDivide, "Num /"},   {kVkOem1, ";"},            {kVkOemPlus, "="},
    {kVkOemComma, ","},     {kVkOemMinus, "-"},     {kVkOemPeriod, "."},       {kVkOem2, "/"},
    {kVkOem3, "`"},         {kVkOem4, "["},         {kVkOem5, "\\"},           {kVkOem6, "]"},
    {kVkOem7, "'"},
};

}  // namespace

std::string VirtualKeyName(WORD code) {
    // Digit and letter codes are their own characters, so the code itself is the one-letter name.
    if ((code >= kVk0 && code <= kVk9) || (code >= kVkA && code <= kVkZ)) return std::string(1, static_cast<char>(code));
    // Each run is counted from its first key: kVkF1 + 2 gives "F3", and kVkNumpad0 + 7 gives "Num
    // 7".
    if (code >= kVkF1 && code <= kVkF24) return "F" + std::to_string(code - kVkF1 + 1);
    if (code >= kVkNumpad0 && code <= kVkNumpad9) return "Num " + std::to_string(code - kVkNumpad0);
    for (const NamedKey& key : kNamedKeys) {
        if (key.code == code) return key.name;
    }
    char hex[8];
    // Any other code prints as hex with at least two digits; the largest WORD, 0xFFFF, needs six
    // characters plus the terminator, which fits the eight-byte buffer.
    std::snprintf(hex, sizeof hex, "0x%02X", code);
    return hex;
}

}  // namespace ui
