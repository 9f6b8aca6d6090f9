#pragma once

#include <string>

#include "ui/Messages.h"
#include "ui/Types.h"

namespace ui {

class Window;

// Shows the program's message box modally: the text, an OK button, the program's caption.
// Returns IDOK when the user pressed OK (or closed it). The owner is the given window's
// top-level window, else the innermost modal window open, else the main window. UI thread only.
DialogResult MessageBox(const std::string& text, UINT type = 0, Window* owner = nullptr);

// The template id message boxes are built with, so scripts and views can tell them apart.
inline constexpr int kMessageBoxTemplateId = -100;
inline constexpr int kMessageBoxTextId = 0xFFFF;

}  // namespace ui
