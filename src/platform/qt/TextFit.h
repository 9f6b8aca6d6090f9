#pragma once

#include <QRect>
#include <QWidget>

#include "platform/qt/DialogFont.h"
#include "ui/Window.h"

namespace qtview {

// The width a control's widget needs to show its text on one line in its font, a check box's
// or radio button's box, a push button's margins and the clearance a label keeps before the
// control that follows it (half an average character) included; 0 for controls whose text is
// not laid out in one line (edits, lists, labels of several lines) or that have no text.
int TextWidthNeeded(const QWidget& widget, ui::WindowKind kind);

// A one-line label whose text still does not fit where it stands (it could not grow) takes a
// smaller font, a quarter point at a time down to three quarters of its size, until the text
// fits: the Japanese face that stands in for the template's runs wider than the template
// allowed. Other controls are left as they are.
void ShrinkTextToFit(QWidget& widget, ui::WindowKind kind);

// Where a control whose text does not fit may stand instead: wider to the right, up to what its
// text needs, as far as it overlaps no other control of its dialog (a group box around it
// counts only with its frame) and stays inside the dialog. `placed` is where the template puts
// it; the result is `placed` when it cannot grow.
QRect GrowToText(const QRect& placed, int needed, const ui::Window& control, const DialogUnits& units,
                 int clientWidth);

}  // namespace qtview
