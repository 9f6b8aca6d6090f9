#pragma once

#include <xcb/xcb.h>

#include <string>
#include <vector>

#include "platform/Monitors.h"

namespace x11 {

// A monitor as the X server lists it.
struct ListedMonitor {
    platform::MonitorArea area;
    bool primary = false;
};

// The list the program works with, from what the server listed for a root of the given size:
// each monitor cut to the root (a monitor can reach past a root that was just made smaller),
// monitors with no part on the root and repeats of the same area (mirrored outputs) left out,
// the primary first and the others in the server's order. With no primary named, the first
// listed stands for it, as toolkits take it. Nothing left: the whole root is one monitor.
platform::MonitorList ArrangeMonitors(const std::vector<ListedMonitor>& listed, int rootWidth,
                                      int rootHeight);

// The monitors showing the root window as RandR 1.5 lists them now (one per monitor the user
// sees, also where one output is split into several monitors or several outputs make one),
// arranged as above. Without RandR 1.5: the whole root, at its size now. No monitors when the
// server does not answer (the connection was lost). The same list in the program and in the
// page program.
platform::MonitorList ListMonitors(xcb_connection_t* connection, xcb_window_t root);

// A monitor with the names desktops know it by: its own RandR name, then the names of its
// outputs (Xfce keeps a backdrop per output name; a monitor the server made for an output
// carries the output's name).
struct NamedMonitor {
    platform::MonitorArea area;
    std::vector<std::string> names;
};

// The monitors as RandR 1.5 lists them now, each cut to the root as ListMonitors cuts it, so
// its area is one of that list's; those with no part on the root are left out. None without
// RandR 1.5 or an answer.
std::vector<NamedMonitor> ListNamedMonitors(xcb_connection_t* connection, xcb_window_t root);

}  // namespace x11
