/*
 * Answers screen questions from the current RandR monitor list, opening a new connection only when
 * none is held or the held one reports an error.
 */
#include "platform/x11/X11Screen.h"

#include "platform/x11/Monitors.h"

namespace x11 {

platform::ScreenSize X11Screen::PrimarySize() {
    const platform::MonitorList monitors = Monitors();
    if (monitors.empty()) {
        return {};
    }
    // The front of the list counts as the primary monitor, so the list's order decides which size
    // is reported.
    return platform::ScreenSize{monitors.front().width, monitors.front().height};
}

platform::MonitorList X11Screen::Monitors() {
    if (!m_connection || xcb_connection_has_error(m_connection->Get()) != 0) {
        m_connection.reset();
        base::Result<std::unique_ptr<X11Connection>> opened = X11Connection::Open();
        if (!opened) {
            return {};
        }
        m_connection = std::move(opened.Value());
    }
    platform::MonitorList monitors = ListMonitors(m_connection->Get(), m_connection->Screen()->root);
    if (monitors.empty()) {
        m_connection.reset();  // lost meanwhile: the next question opens another
    }
    return monitors;
}

}  // namespace x11
