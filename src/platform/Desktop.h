#pragma once

#include <string>

#include "base/Result.h"
#include "platform/Picture.h"

namespace platform {

enum class Placement { Centered = 0, Tiled = 1 };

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
    // True for a desktop that shows a page (.html/.htm) live by itself; other desktops have
    // pages shown for them in a window of their own.
    virtual bool ShowsPages() const { return false; }
};

}  // namespace platform
