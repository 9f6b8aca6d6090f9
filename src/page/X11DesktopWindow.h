#pragma once

class QWidget;

namespace page {

// Makes the widget's window an X11 desktop window that taskbars and pagers leave out and that
// stays below the others: _NET_WM_WINDOW_TYPE_DESKTOP and _NET_WM_STATE BELOW, SKIP_TASKBAR,
// SKIP_PAGER, written before the window is mapped, where window managers read them. (Qt
// writes its own type for frameless windows and does not know the desktop type here.) Does
// nothing off X11.
void MarkAsDesktopWindow(QWidget& widget);

// Keeps the mapped window in its place among the screen's windows for as long as it lives:
// directly above the desktop window of the running desktop (xfdesktop, caja, pcmanfm-qt …),
// which would otherwise cover it, and below every normal window; at the bottom where there is
// none. The place is taken again whenever the stacking changes, as when the desktop replaces
// its window. The first outcome, in its place or not within a few seconds, is written as one
// line on standard output for the program's owner (platform/page/PlacementLine.h). Does
// nothing off X11.
void KeepInDesktopPlace(QWidget& widget);

}  // namespace page
