#pragma once

#include "ui/Types.h"

namespace qtview {

// The virtual-key code the program's hot keys use for a Qt key (a Qt::Key value, with
// `keypad` for keys of the numeric keypad); 0 for a key that has none. Shifted symbols of the
// US layout map to their unshifted key ('!' is the key '1').
ui::WORD VirtualKeyFromQt(int key, bool keypad);

// True for Shift, Control, Alt, Meta and the like: keys that only modify others.
bool IsModifierKey(int key);

}  // namespace qtview
