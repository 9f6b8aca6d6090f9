#include "page/PageOnMonitors.h"

#include <QGuiApplication>
#include <QScreen>

#include "page/PageWindow.h"
#include "platform/x11/Monitors.h"

namespace page {

namespace {

xcb_window_t RootOf(xcb_connection_t* connection, int screenNumber) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; it.rem > 0; ++i, xcb_screen_next(&it)) {
        if (i == screenNumber) return it.data->root;
    }
    return XCB_NONE;
}

}  // namespace

PageOnMonitors::PageOnMonitors(QWebEngineProfile* profile, QString pageFile)
    : m_profile(profile), m_pageFile(std::move(pageFile)) {
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection) == 0) m_root = RootOf(m_connection, screenNumber);

    m_layout.setSingleShot(true);
    QObject::connect(&m_layout, &QTimer::timeout, [this] { Show(); });
    for (QScreen* screen : QGuiApplication::screens()) FollowScreen(screen);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &m_layout, [this](QScreen* screen) {
        FollowScreen(screen);
        m_layout.start();
    });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &m_layout, [this] { m_layout.start(); });
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &m_layout, [this] { m_layout.start(); });
}

PageOnMonitors::~PageOnMonitors() {
    m_windows.clear();
    xcb_disconnect(m_connection);
}

void PageOnMonitors::FollowScreen(QScreen* screen) {
    QObject::connect(screen, &QScreen::geometryChanged, &m_layout, [this] { m_layout.start(); });
}

platform::MonitorList PageOnMonitors::Monitors() const {
    if (m_root == XCB_NONE || xcb_connection_has_error(m_connection) != 0) return {};
    return x11::ListMonitors(m_connection, m_root);
}

void PageOnMonitors::Show() {
    platform::MonitorList monitors = Monitors();
    if (monitors.empty()) {
        // The server's answer is missing; the primary screen as Qt knows it stands in.
        const QScreen* primary = QGuiApplication::primaryScreen();
        if (primary == nullptr) return;
        const QRect area = primary->geometry();
        monitors.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    m_windows.resize(std::min(m_windows.size(), monitors.size()));
    for (size_t i = 0; i < monitors.size(); ++i) {
        const platform::MonitorArea& monitor = monitors[i];
        const QRect area(monitor.x, monitor.y, monitor.width, monitor.height);
        if (i < m_windows.size()) {
            m_windows[i]->setGeometry(area);
            continue;
        }
        m_windows.push_back(std::make_unique<PageWindow>(m_profile, m_pageFile));
        m_windows.back()->setGeometry(area);
        m_windows.back()->ShowAsDesktop();
    }
}

}  // namespace page
