#pragma once

class QWidget;

namespace page {

// Makes the widget's window an X11 desktop window that taskbars and pagers leave out and that
// stays below the others: _NET_WM_WINDOW_TYPE_DESKTOP and _NET_WM_STATE BELOW, SKIP_TASKBAR,
// SKIP_PAGER, written before the window is mapped, where window managers read them. (Qt
// writes its own type for frameless windows and does not know the desktop type here.) Does
// nothing off X11.
void MarkAsDesktopWindow(QWidget& widget);

// Puts the mapped window below its siblings. Without a window manager nobody reads the window
// type, so the stacking is done here; with one, this asks for what the type already says.
void LowerBelowOthers(QWidget& widget);

}  // namespace page
