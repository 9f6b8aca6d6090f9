#pragma once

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
};

}  // namespace platform
