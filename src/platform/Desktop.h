#pragma once

#include <string>

#include "base/Result.h"

namespace platform {

enum class Placement { Centered = 0, Tiled = 1 };

// The desktop's wallpaper setting. SetWallpaper shows the file (an image or a page) with the
// placement, remembers it and redraws the desktop; an empty path removes the wallpaper.
// UI thread.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual base::Status SetWallpaper(const std::string& path, Placement placement) = 0;
};

}  // namespace platform
