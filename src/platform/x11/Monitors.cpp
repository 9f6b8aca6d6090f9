/*
 * Lists the monitors that RandR 1.5 reports, after checking that the extension is present and
 * recent enough. ListMonitors asks the server for the root's current size and passes the listed
 * monitors through ArrangeMonitors, which clips them, drops repeats and puts the primary first.
 * ListNamedMonitors clips each monitor the same way, keeps every one that remains, and pairs it
 * with its RandR name and its outputs' names. Each xcb reply is held by a unique_ptr that releases
 * it with free, so every early return frees it.
 */
#include "platform/x11/Monitors.h"

#include <xcb/randr.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace x11 {

namespace {

// Monitors (RRGetMonitors) are known from RandR 1.5 on.
constexpr std::uint32_t kRandrMajor = 1;
// The version asked for; the server answers with its own, which HasRandr15 then compares against
// this one.
constexpr std::uint32_t kRandrMinor = 5;

// xcb replies are malloc'd buffers that the caller must free.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Wraps a reply, null included, so that it is freed on every path.
template <typename Reply>
ReplyPtr<Reply> Own(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

// Accepts any server version at or above 1.5: 1.6 and 2.0 pass, 1.4 does not. A missing reply
// counts as no support.
bool HasRandr15(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_randr_id);
    if (extension == nullptr || !extension->present) {
        return false;
    }
    auto version = Own(xcb_randr_query_version_reply(
        connection, xcb_randr_query_version(connection, kRandrMajor, kRandrMinor), nullptr));
    return version != nullptr &&
           (version->major_version > kRandrMajor ||
            (version->major_version == kRandrMajor && version->minor_version >= kRandrMinor));
}

// Only the monitors that show something: a monitor whose outputs are all off is left out.
// None without RandR 1.5 or an answer.
ReplyPtr<xcb_randr_get_monitors_reply_t> ActiveMonitors(xcb_connection_t* connection, xcb_window_t root) {
    if (!HasRandr15(connection)) {
        return Own<xcb_randr_get_monitors_reply_t>(nullptr);
    }
    // The final argument 1 asks only for active monitors.
    return Own(xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, root, 1), nullptr));
}

// Gives an empty list when RandR 1.5 or the reply is missing, which ArrangeMonitors turns into the
// whole root.
std::vector<ListedMonitor> RandrMonitors(xcb_connection_t* connection, xcb_window_t root) {
    std::vector<ListedMonitor> listed;
    auto reply = ActiveMonitors(connection, root);
    if (reply == nullptr) {
        return listed;
    }
    // rem counts the monitors left, and the next call steps over each entry's variable-length
    // outputs list.
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t& monitor = *it.data;
        listed.push_back({{monitor.x, monitor.y, monitor.width, monitor.height}, monitor.primary != 0});
    }
    return listed;
}

// The atom's name is not null-terminated, so it is copied by its length; a failed lookup gives an
// empty string.
std::string AtomName(xcb_connection_t* connection, xcb_atom_t atom) {
    auto reply = Own(xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr));
    if (reply == nullptr) return {};
    return std::string(xcb_get_atom_name_name(reply.get()), std::size_t(xcb_get_atom_name_name_length(reply.get())));
}

// An output's name likewise comes with its length; no reply gives an empty string.
std::string OutputName(xcb_connection_t* connection, xcb_randr_output_t output) {
    auto reply = Own(xcb_randr_get_output_info_reply(
        connection, xcb_randr_get_output_info(connection, output, XCB_CURRENT_TIME), nullptr));
    if (reply == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(xcb_randr_get_output_info_name(reply.get())),
                       std::size_t(xcb_randr_get_output_info_name_length(reply.get())));
}

// The monitor's own name comes first, then its outputs' names in the server's order.
std::vector<std::string> MonitorNames(xcb_connection_t* connection, const xcb_randr_monitor_info_t& monitor) {
    std::vector<std::string> names{AtomName(connection, monitor.name)};
    const xcb_randr_output_t* outputs = xcb_randr_monitor_info_outputs(&monitor);
    for (int i = 0; i < xcb_randr_monitor_info_outputs_length(&monitor); ++i) {
        names.push_back(OutputName(connection, outputs[i]));
    }
    // Removes every empty name, those of failed lookups included, so the order stays but the
    // positions shift.
    std::erase(names, std::string());
    return names;
}

// Clips to the root: x = -100, width 1920 on a root 1600 wide gives left 0, right min(1820, 1600)
// = 1600, width 1600. An area with no part on the root returns {}, which callers skip by testing
// width == 0.
platform::MonitorArea CutToRoot(const platform::MonitorArea& area, int rootWidth, int rootHeight) {
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.width, rootWidth);
    const int bottom = std::min(area.y + area.height, rootHeight);
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace

// Example: listed A, B, and then C, which is primary and has B's area, give [A, B] and then [B,
// A]. Only the first primary that lies on the root takes the lead.
platform::MonitorList ArrangeMonitors(const std::vector<ListedMonitor>& listed, int rootWidth,
                                      int rootHeight) {
    platform::MonitorList monitors;
    bool primaryFound = false;
    for (const ListedMonitor& monitor : listed) {
        const platform::MonitorArea area = CutToRoot(monitor.area, rootWidth, rootHeight);
        // A monitor entirely off the root is skipped before its primary flag is counted, so it
        // cannot take the lead.
        if (area.width == 0) {
            continue;
        }
        const auto same = std::find(monitors.begin(), monitors.end(), area);
        const bool takesTheLead = monitor.primary && !primaryFound;
        primaryFound = primaryFound || monitor.primary;
        if (same != monitors.end()) {
            // Rotating [begin, same, same + 1) moves the matching entry to the front and shifts
            // the ones before it right by one, keeping their order.
            if (takesTheLead) std::rotate(monitors.begin(), same, same + 1);
            continue;
        }
        monitors.insert(takesTheLead ? monitors.begin() : monitors.end(), area);
    }
    // Guarantees at least one monitor whenever the root's size is known.
    if (monitors.empty()) {
        monitors.push_back({0, 0, rootWidth, rootHeight});
    }
    return monitors;
}

// A failed geometry request gives an empty list rather than the whole root.
platform::MonitorList ListMonitors(xcb_connection_t* connection, xcb_window_t root) {
    // The root's size in the connection's setup is the size when it was opened.
    auto geometry = Own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, root), nullptr));
    if (geometry == nullptr) {
        return {};
    }
    // The geometry reply's width and height are unsigned 16-bit and widen to int here.
    return ArrangeMonitors(RandrMonitors(connection, root), geometry->width, geometry->height);
}

// Unlike ListMonitors, this neither drops repeated areas nor reorders, so mirrored monitors each
// appear with their own names.
std::vector<NamedMonitor> ListNamedMonitors(xcb_connection_t* connection, xcb_window_t root) {
    std::vector<NamedMonitor> named;
    auto geometry = Own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, root), nullptr));
    auto reply = ActiveMonitors(connection, root);
    // Both replies are needed: without the root's size nothing can be clipped.
    if (geometry == nullptr || reply == nullptr) {
        return named;
    }
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t& monitor = *it.data;
        const platform::MonitorArea area =
            CutToRoot({monitor.x, monitor.y, monitor.width, monitor.height}, geometry->width, geometry->height);
        if (area.width == 0) continue;
        named.push_back({area, MonitorNames(connection, monitor)});
    }
    return named;
}

}  // namespace x11
