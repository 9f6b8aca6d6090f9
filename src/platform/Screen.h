#pragma once

#include "platform/Monitors.h"

namespace platform {

struct ScreenSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// The area the wallpaper covers, in pixels: the primary screen. Asked before every apply, so
// a changed resolution is seen at the next change of wallpaper. UI thread.
class Screen {
public:
    virtual ~Screen() = default;
    virtual ScreenSize PrimarySize() = 0;
    // The monitors, the primary first; where the screen knows only its size, one monitor of
    // that size.
    virtual MonitorList Monitors() {
        const ScreenSize size = PrimarySize();
        return {MonitorArea{0, 0, size.width, size.height}};
    }
};

}  // namespace platform
