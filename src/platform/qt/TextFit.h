#pragma once

#include <QRect>
#include <QWidget>

#include "platform/qt/DialogFont.h"
#include "ui/Window.h"

namespace qtview {

// The width a control's widget needs to show its text on one line in its font, a check box's
// or radio button's box and a push button's margins included; 0 for controls whose text is not
// laid out in one line (edits, lists, labels of several lines) or that have no text.
int TextWidthNeeded(const QWidget& widget, ui::WindowKind kind);

// Where a control whose text does not fit may stand instead: wider to the right, up to what its
// text needs, as far as it overlaps no other control of its dialog (a group box around it
// counts only with its frame) and stays inside the dialog. `placed` is where the template puts
// it; the result is `placed` when it cannot grow.
QRect GrowToText(const QRect& placed, int needed, const ui::Window& control, const DialogUnits& units,
                 int clientWidth);

}  // namespace qtview
