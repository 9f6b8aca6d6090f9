#pragma once

#include <xcb/xcb.h>

namespace x11 {

// A rectangle of the root window, in pixels.
struct MonitorArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const MonitorArea&, const MonitorArea&) = default;
};

// Where the primary monitor shows the root window: the rectangle of its CRTC through RandR
// 1.3. Without RandR, without a primary monitor or with it switched off: the whole root.
// This is the area the wallpaper is measured for and placed on.
MonitorArea PrimaryMonitorArea(xcb_connection_t* connection, const xcb_screen_t* screen);

}  // namespace x11
