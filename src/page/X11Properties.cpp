/*
 * Wraps the xcb calls that the window code uses to read properties. It interns atom names, sends a
 * property request, and turns the reply into 32-bit values. AskProperty only sends the request and
 * returns its cookie, so several requests can be in flight before Values waits on each reply.
 */
#include "page/X11Properties.h"

#include <algorithm>
#include <cstring>

namespace page {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    // A failed intern (no reply) gives XCB_ATOM_NONE instead of an error.
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    // Asks from offset 0 for at most 1024 32-bit units (4096 bytes) of any type; a longer property
    // comes back cut short.
    return xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
}

std::vector<std::uint32_t> Values(xcb_connection_t* connection, xcb_get_property_cookie_t cookie) {
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr));
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        // The value length is in bytes, so 12 bytes give 3 values. A reply of format 8 or 16, or
        // no reply, leaves the vector empty.
        values.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
    }
    return values;
}

bool Holds(const std::vector<std::uint32_t>& values, std::uint32_t wanted) {
    return std::find(values.begin(), values.end(), wanted) != values.end();
}

}  // namespace page
