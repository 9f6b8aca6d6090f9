/*
 * Sets up test monitors on the X server through RandR, over one xcb connection opened from
 * $DISPLAY. The constructor connects and announces RandR 1.5 before any monitor request is sent.
 * Set first deletes the monitors this object made before, then interns a name atom for each new
 * monitor and sends it by hand. A name is recorded only once the server has accepted that monitor.
 * Clear deletes monitors by those recorded names, so the name list is the only record of what this
 * object holds on the server, and the destructor clears before disconnecting.
 */
#include "TestMonitors.h"

#include <sys/uio.h>
#include <xcb/randr.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <cstring>

namespace testing_support {

namespace {

// Interns the name with only_if_exists 0, so the server creates the atom if it has none; a failed
// request gives XCB_ATOM_NONE instead of an atom.
xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(name.size()), name.c_str()), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Takes the first output of the screen's current resources, or XCB_NONE when the reply fails or
// lists no outputs; the reply is freed either way.
xcb_randr_output_t FirstOutput(xcb_connection_t* connection, xcb_window_t root) {
    xcb_randr_get_screen_resources_current_reply_t* resources = xcb_randr_get_screen_resources_current_reply(
        connection, xcb_randr_get_screen_resources_current(connection, root), nullptr);
    xcb_randr_output_t output = XCB_NONE;
    if (resources != nullptr && xcb_randr_get_screen_resources_current_outputs_length(resources) > 0) {
        output = xcb_randr_get_screen_resources_current_outputs(resources)[0];
    }
    std::free(resources);
    return output;
}

// RRSetMonitor, sent by hand: xcb_randr_set_monitor of libxcb 1.15 leaves the length of the
// request's last part unset.
xcb_void_cookie_t SetMonitor(xcb_connection_t* connection, xcb_window_t root, const std::vector<std::uint8_t>& info) {
    // Two iovecs for a void RandR request. xcb_send_request fills in the opcodes and length itself
    // and needs two spare entries before the vector it is given, which is why parts starts at
    // index 2.
    static const xcb_protocol_request_t request = {2, &xcb_randr_id, XCB_RANDR_SET_MONITOR, 1};
    xcb_randr_set_monitor_request_t header{};
    header.window = root;
    iovec parts[4];
    // The fixed part of the request carries only the root window; the variable part, the monitor
    // info and any outputs after it, follows in parts[3].
    parts[2].iov_base = &header;
    parts[2].iov_len = sizeof header;
    parts[3].iov_base = const_cast<std::uint8_t*>(info.data());
    parts[3].iov_len = info.size();
    return {xcb_send_request(connection, XCB_REQUEST_CHECKED, parts + 2, &request)};
}

}  // namespace

TestMonitors::TestMonitors() {
    // A null display name makes xcb use $DISPLAY. If the connection fails, m_root stays XCB_NONE,
    // which Set reports as "no X server".
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection) == 0) {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        // RandR serves monitor requests only to a client that has announced version 1.5; the reply
        // itself is not needed, so it is freed at once.
        std::free(xcb_randr_query_version_reply(m_connection, xcb_randr_query_version(m_connection, 1, 5), nullptr));
    }
}

TestMonitors::~TestMonitors() {
    Clear();
    xcb_disconnect(m_connection);
}

void TestMonitors::Clear() {
    // Each delete is checked, so it has reached the server before the next one is sent. Errors,
    // such as a monitor already gone, are freed and ignored. With no names recorded, nothing is
    // sent at all.
    for (xcb_atom_t name : m_names) {
        xcb_generic_error_t* error =
            xcb_request_check(m_connection, xcb_randr_delete_monitor_checked(m_connection, m_root, name));
        std::free(error);
    }
    m_names.clear();
}

bool TestMonitors::Set(const std::vector<Monitor>& monitors) {
    // Clearing first makes Set a full replacement, never an addition to the monitors of an earlier
    // call.
    Clear();
    if (m_root == XCB_NONE) {
        m_error = "no X server";
        return false;
    }
    const xcb_randr_output_t output = FirstOutput(m_connection, m_root);
    for (size_t i = 0; i < monitors.size(); ++i) {
        const Monitor& monitor = monitors[i];
        // Only the first monitor takes the screen's output. If the screen reports no output, every
        // monitor is sent without one.
        const bool withOutput = i == 0 && output != XCB_NONE;
        // The request body is the monitor info followed by one output id when the monitor has one.
        std::vector<std::uint8_t> request(sizeof(xcb_randr_monitor_info_t) + (withOutput ? sizeof output : 0));
        xcb_randr_monitor_info_t info{};
        // Each index gets its own name, so monitor i of a later Set reuses the atom of monitor i
        // from before.
        info.name = Atom(m_connection, "TAVOLIN-TEST-" + std::to_string(i));
        info.primary = monitor.primary ? 1 : 0;
        info.nOutput = withOutput ? 1 : 0;
        info.x = std::int16_t(monitor.x);
        info.y = std::int16_t(monitor.y);
        info.width = std::uint16_t(monitor.width);
        info.height = std::uint16_t(monitor.height);
        // The physical size is taken as a quarter of the pixel size, for example 1920 x 1080
        // pixels gives 480 x 270 millimetres.
        info.width_in_millimeters = std::uint32_t(monitor.width / 4);
        info.height_in_millimeters = std::uint32_t(monitor.height / 4);
        std::memcpy(request.data(), &info, sizeof info);
        if (withOutput) std::memcpy(request.data() + sizeof info, &output, sizeof output);
        xcb_generic_error_t* error = xcb_request_check(m_connection, SetMonitor(m_connection, m_root, request));
        if (error != nullptr) {
            m_error = "the server refused monitor " + std::to_string(i) + " (error " +
                      std::to_string(int(error->error_code)) + ")";
            std::free(error);
            // Monitors already accepted in this call are deleted again, so a refused Set leaves
            // none of its monitors behind.
            Clear();
            return false;
        }
        m_names.push_back(info.name);
    }
    return true;
}

}  // namespace testing_support
