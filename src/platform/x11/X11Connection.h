#pragma once

#include <xcb/xcb.h>

#include <memory>

#include "base/Result.h"

namespace x11 {

// A connection of our own to the X server named by $DISPLAY, never the toolkit's, so nothing
// we do (close-down modes, killed clients, errors) can disturb the windows on screen. Closed
// when the object goes. One thread at a time.
class X11Connection {
public:
    static base::Result<std::unique_ptr<X11Connection>> Open();

    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* Get() const { return m_connection; }
    // The screen $DISPLAY names (":0.1" is screen 1).
    xcb_screen_t* Screen() const { return m_screen; }

    // Waits until the server has handled every request sent so far and reports the first X
    // error among the unchecked ones, or a broken connection.
    base::Status Sync(const char* what);

private:
    X11Connection(xcb_connection_t* connection, xcb_screen_t* screen)
        : m_connection(connection), m_screen(screen) {}

    xcb_connection_t* m_connection;
    xcb_screen_t* m_screen;
};

}  // namespace x11
