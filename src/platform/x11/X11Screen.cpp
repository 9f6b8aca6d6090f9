#include "platform/x11/X11Screen.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "platform/x11/X11Connection.h"

namespace x11 {

namespace {

// The primary output is known from RandR 1.3 on.
constexpr std::uint32_t kRandrMajor = 1;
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

// The primary monitor's size, or 0 x 0 when there is none or it is switched off.
platform::ScreenSize PrimaryOutputSize(xcb_connection_t* connection, xcb_window_t root) {
    if (!HasRandr13(connection)) {
        return {};
    }
    auto primary = Own(xcb_randr_get_output_primary_reply(
        connection, xcb_randr_get_output_primary(connection, root), nullptr));
    if (primary == nullptr || primary->output == XCB_NONE) {
        return {};
    }
    auto output = Own(xcb_randr_get_output_info_reply(
        connection, xcb_randr_get_output_info(connection, primary->output, XCB_CURRENT_TIME),
        nullptr));
    if (output == nullptr || output->crtc == XCB_NONE) {
        return {};
    }
    auto crtc = Own(xcb_randr_get_crtc_info_reply(
        connection, xcb_randr_get_crtc_info(connection, output->crtc, XCB_CURRENT_TIME),
        nullptr));
    if (crtc == nullptr) {
        return {};
    }
    return platform::ScreenSize{crtc->width, crtc->height};
}

}  // namespace

platform::ScreenSize X11Screen::PrimarySize() {
    base::Result<std::unique_ptr<X11Connection>> opened = X11Connection::Open();
    if (!opened) {
        return {};
    }
    const X11Connection& x = *opened.Value();
    const platform::ScreenSize primary = PrimaryOutputSize(x.Get(), x.Screen()->root);
    if (primary.width > 0 && primary.height > 0) {
        return primary;
    }
    return platform::ScreenSize{x.Screen()->width_in_pixels, x.Screen()->height_in_pixels};
}

}  // namespace x11
