#pragma once

#include <string>
#include <vector>

#include "base/Result.h"
#include "platform/Monitors.h"
#include "platform/Picture.h"

namespace platform {

enum class Placement { Centered = 0, Tiled = 1 };

// What one monitor shows: a picture file with its placement, its pixels when the program has
// just written the file (as for SetConvertedWallpaper), and the monitor's area as the apply
// measured it (empty where the caller does not know it).
struct MonitorWallpaper {
    std::string path;
    Placement placement = Placement::Centered;
    const ConvertedPicture* picture = nullptr;
    MonitorArea area;
};

// The desktop's wallpaper setting. SetWallpaper shows the file (an image or a page) with the
// placement, remembers it and redraws the desktop; an empty path removes the wallpaper.
// UI thread.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual base::Status SetWallpaper(const std::string& path, Placement placement) = 0;
    // The same for a picture file the program has just written from `picture`, whose pixels it
    // hands over with it: a desktop that paints pixels itself paints these instead of reading
    // the file again, and the others show the file. A desktop that wraps another hands both on.
    virtual base::Status SetConvertedWallpaper(const std::string& path, Placement placement,
                                               const ConvertedPicture& picture) {
        (void)picture;
        return SetWallpaper(path, placement);
    }
    // One picture per monitor, in the order of the screen's monitor list (the primary first); a
    // monitor past the end shows them again from the first. A desktop with one wallpaper for
    // every monitor shows the first one on all of them.
    virtual base::Status SetMonitorWallpapers(const std::vector<MonitorWallpaper>& wallpapers) {
        if (wallpapers.empty()) return SetWallpaper("", Placement::Centered);
        const MonitorWallpaper& primary = wallpapers.front();
        if (primary.picture != nullptr) return SetConvertedWallpaper(primary.path, primary.placement, *primary.picture);
        return SetWallpaper(primary.path, primary.placement);
    }
    // True for a desktop that shows a page (.html/.htm) live by itself; other desktops have
    // pages shown for them in a window of their own.
    virtual bool ShowsPages() const { return false; }
};

}  // namespace platform
