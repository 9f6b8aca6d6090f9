#pragma once

#include <vector>

namespace platform {

// A monitor's part of the desktop, in device pixels from the desktop's top-left corner.
struct MonitorArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const MonitorArea&, const MonitorArea&) = default;
};

// The monitors that show the desktop, the primary one first; never empty where a desktop is
// shown at all. Pictures are measured for the primary one and shown on every one.
using MonitorList = std::vector<MonitorArea>;

}  // namespace platform
