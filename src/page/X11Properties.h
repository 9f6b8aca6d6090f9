#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

// Small helpers for reading the X server's window properties on Qt's xcb connection.
namespace page {

struct ReplyDeleter {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, ReplyDeleter>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name);

xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property);

// A property of 32-bit values (atoms, windows), empty when missing.
std::vector<std::uint32_t> Values(xcb_connection_t* connection, xcb_get_property_cookie_t cookie);

bool Holds(const std::vector<std::uint32_t>& values, std::uint32_t wanted);

}  // namespace page
