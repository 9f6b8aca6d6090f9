#pragma once

#include "platform/qt/Mirror.h"

namespace qtview {

class TopLevelMirror;

// The mirror (and with it the widget) for a child window of the given kind, inside
// `parentWidget`: a control, or a dialog shown inside the parent (a property page), placed in
// the parent's units.
Mirror* MakeChildMirror(QtView& view, ui::Window& window, QWidget* parentWidget, const DialogUnits& parentUnits);

// The mirror (and with it the window) for a top-level window: the open-file dialog draws its
// folder box and entries in a way of its own, every other window is drawn from its controls.
TopLevelMirror* MakeTopLevelMirror(QtView& view, ui::Window& window);

}  // namespace qtview
