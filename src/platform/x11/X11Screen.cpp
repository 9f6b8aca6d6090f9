#include "platform/x11/X11Screen.h"

#include <cstdlib>

#include "platform/x11/PrimaryMonitor.h"

namespace x11 {

platform::ScreenSize X11Screen::PrimarySize() {
    if (!m_connection || xcb_connection_has_error(m_connection->Get()) != 0) {
        m_connection.reset();
        base::Result<std::unique_ptr<X11Connection>> opened = X11Connection::Open();
        if (!opened) {
            return {};
        }
        m_connection = std::move(opened.Value());
    }
    xcb_connection_t* connection = m_connection->Get();
    // The root's size in the connection's setup is the size when it was opened; ask for the
    // size now.
    xcb_screen_t screen = *m_connection->Screen();
    xcb_get_geometry_reply_t* root =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, screen.root), nullptr);
    if (root == nullptr) {
        m_connection.reset();  // lost meanwhile: the next question opens another
        return {};
    }
    screen.width_in_pixels = root->width;
    screen.height_in_pixels = root->height;
    std::free(root);
    const MonitorArea primary = PrimaryMonitorArea(connection, &screen);
    return platform::ScreenSize{primary.width, primary.height};
}

}  // namespace x11
