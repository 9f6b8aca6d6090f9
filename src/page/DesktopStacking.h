#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <string>
#include <vector>

#include "page/StackingPlace.h"

class QWidget;

namespace page {

// The page window's place among the screen's windows (PlaceOfPage), taken when the window is
// mapped and again whenever the stacking changes (a window of the root's mapped, unmapped or
// restacked): a window manager is asked the way pagers ask it (_NET_RESTACK_WINDOW), or to
// raise the window within its layer; without one, the window is restacked directly. Clicks
// pass through the window, and through a window manager's frame around it, to the desktop. The first outcome, in
// place or not within a few seconds, is written as one line on standard output
// (platform/page/PlacementLine.h). A child of the window; UI thread.
class DesktopStacking : public QObject, public QAbstractNativeEventFilter {
public:
    DesktopStacking(QWidget& window, xcb_connection_t* connection);
    ~DesktopStacking() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void HearStackingChanges();
    void CheckSoon();
    void Check();
    void PassInputThrough(xcb_window_t page);
    // True when `below` is the window that was directly below `window` at the last check.
    bool StillBelow(xcb_window_t window, xcb_window_t below) const;
    bool WindowManagerRuns();
    std::vector<StackedWindow> Stack();
    xcb_window_t ClientIn(xcb_window_t window, int depth);
    bool WindowManagerRestacks();
    void Restack(xcb_window_t page, xcb_window_t sibling);
    void Tell(const std::string& line);

    QWidget& m_window;
    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    xcb_atom_t m_clientListStacking, m_supportingCheck, m_supported, m_restackWindow, m_windowType, m_desktopType,
        m_wmState, m_wmPid;
    std::vector<xcb_window_t> m_topLevels;  // the root's children at the last check, bottom first
    bool m_managed = false;
    bool m_checkPending = false;
    bool m_told = false;
    int m_restacks = 0;
    std::string m_why = "the window was not mapped";
};

}  // namespace page
