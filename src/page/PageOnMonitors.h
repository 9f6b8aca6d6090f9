#pragma once

#include <xcb/xcb.h>

#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

#include "platform/Monitors.h"

class QScreen;
class QWebEngineProfile;

namespace page {

class PageWindow;

// The page on every monitor: one page window over each monitor of the X server's list (the
// same list the main program places pictures on), each running the page on its own. The
// windows follow when monitors come, go or change: Qt hears of it and says so, and the list
// is read again from the server on a connection of our own. UI thread.
class PageOnMonitors {
public:
    // `profile` outlives the object.
    PageOnMonitors(QWebEngineProfile* profile, QString pageFile);
    ~PageOnMonitors();
    PageOnMonitors(const PageOnMonitors&) = delete;
    PageOnMonitors& operator=(const PageOnMonitors&) = delete;

    // Shows a window on each monitor there is now.
    void Show();

private:
    void FollowScreen(QScreen* screen);
    platform::MonitorList Monitors() const;

    QWebEngineProfile* m_profile;
    QString m_pageFile;
    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_NONE;
    std::vector<std::unique_ptr<PageWindow>> m_windows;
    // Qt tells of one change of monitors in several signals; the windows are laid out once.
    QTimer m_layout;
};

}  // namespace page
