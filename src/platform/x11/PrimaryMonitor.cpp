/*
 * Finds the primary monitor's area from RandR 1.3: a version check, the primary output, that
 * output's CRTC, and then the CRTC's geometry. A failure at any step, or a CRTC with no part on
 * the root, gives the whole root at the screen's size. Otherwise the CRTC is clipped to the root.
 */
#include "platform/x11/PrimaryMonitor.h"

#include <xcb/randr.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

namespace x11 {

namespace {

// The primary output is known from RandR 1.3 on.
constexpr std::uint32_t kRandrMajor = 1;
// The version asked for; HasRandr13 accepts any server version at or above it.
constexpr std::uint32_t kRandrMinor = 3;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> Own(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

bool HasRandr13(xcb_connection_t* connection) {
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

// Returns nullopt in three cases: no primary output is set, the primary output drives no CRTC (it
// is off), or the CRTC has zero size.
std::optional<MonitorArea> PrimaryCrtc(xcb_connection_t* connection, xcb_window_t root) {
    if (!HasRandr13(connection)) {
        return std::nullopt;
    }
    auto primary = Own(xcb_randr_get_output_primary_reply(
        connection, xcb_randr_get_output_primary(connection, root), nullptr));
    if (primary == nullptr || primary->output == XCB_NONE) {
        return std::nullopt;
    }
    auto output = Own(xcb_randr_get_output_info_reply(
        connection, xcb_randr_get_output_info(connection, primary->output, XCB_CURRENT_TIME),
        nullptr));
    if (output == nullptr || output->crtc == XCB_NONE) {
        return std::nullopt;
    }
    auto crtc = Own(xcb_randr_get_crtc_info_reply(
        connection, xcb_randr_get_crtc_info(connection, output->crtc, XCB_CURRENT_TIME),
        nullptr));
    if (crtc == nullptr || crtc->width == 0 || crtc->height == 0) {
        return std::nullopt;
    }
    return MonitorArea{crtc->x, crtc->y, crtc->width, crtc->height};
}

}  // namespace

MonitorArea PrimaryMonitorArea(xcb_connection_t* connection, const xcb_screen_t* screen) {
    const MonitorArea root{0, 0, screen->width_in_pixels, screen->height_in_pixels};
    const std::optional<MonitorArea> primary = PrimaryCrtc(connection, screen->root);
    if (!primary) {
        return root;
    }
    // A CRTC can reach past a root that was just made smaller; only the part on the root counts.
    const int left = std::max(primary->x, 0);
    const int top = std::max(primary->y, 0);
    const int right = std::min(primary->x + primary->width, root.width);
    const int bottom = std::min(primary->y + primary->height, root.height);
    // A CRTC wholly off the root falls back to the whole root instead of an empty area.
    if (right <= left || bottom <= top) {
        return root;
    }
    return MonitorArea{left, top, right - left, bottom - top};
}

}  // namespace x11
