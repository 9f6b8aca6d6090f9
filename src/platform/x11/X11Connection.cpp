/*
 * Opens a private xcb connection to the screen that $DISPLAY names and collects the errors the
 * server reports asynchronously. Open steps through the screen list to the number that xcb_connect
 * read from the display name, and it disconnects on each failure before returning. Sync makes one
 * round trip and then drains the event queue, keeping the first error it finds.
 */
#include "platform/x11/X11Connection.h"

#include <cstdlib>
#include <string>

namespace x11 {

namespace {

// For example, error code 8 on request 53.0 reads "what: X error 8 (request 53.0)".
base::Error XError(const char* what, const xcb_generic_error_t& error) {
    return base::Error{std::string(what) + ": X error " + std::to_string(error.error_code) +
                       " (request " + std::to_string(error.major_code) + "." +
                       std::to_string(error.minor_code) + ")"};
}

base::Error ConnectionLost(const char* what) {
    return base::Error{std::string(what) + ": the connection to the X server was lost"};
}

}  // namespace

base::Result<std::unique_ptr<X11Connection>> X11Connection::Open() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        return base::Error{"No X display: DISPLAY is not set"};
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display, &screenNumber);
    // xcb_connect gives back a connection object even when it fails, so that object is still
    // disconnected.
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return base::Error{std::string("Cannot connect to the X display ") + display};
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // ":0.1" gives screenNumber 1, so the iterator steps once; when the display has fewer screens,
    // rem reaches 0.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        xcb_disconnect(connection);
        return base::Error{std::string("The X display ") + display + " has no such screen"};
    }
    return std::unique_ptr<X11Connection>(new X11Connection(connection, screens.data));
}

X11Connection::~X11Connection() {
    xcb_disconnect(m_connection);
}

base::Status X11Connection::Sync(const char* what) {
    // Any request with a reply will do; its reply comes after every error before it.
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
    // Freeing a null reply does nothing, and after this only whether the pointer was null is
    // tested.
    std::free(reply);
    if (reply == nullptr || xcb_connection_has_error(m_connection) != 0) {
        return ConnectionLost(what);
    }
    base::Status status;
    // A response type of 0 marks an error. Only the first one is kept, but every queued event is
    // freed, so none is left for later.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        if (event->response_type == 0 && status) {
            status = XError(what, *reinterpret_cast<xcb_generic_error_t*>(event));
        }
        std::free(event);
    }
    return status;
}

}  // namespace x11
