#pragma once

#include "platform/qt/Mirror.h"

namespace qtview {

// The mirror (and with it the widget) for a child window of the given kind, inside
// `parentWidget`: a control, or a dialog shown inside the parent (a property page), placed in
// the parent's units.
Mirror* MakeChildMirror(QtView& view, ui::Window& window, QWidget* parentWidget, const DialogUnits& parentUnits);

}  // namespace qtview
