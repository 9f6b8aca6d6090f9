#pragma once

#include <cstdint>
#include <vector>

#include "base/Result.h"
#include "platform/Desktop.h"
#include "platform/ImageLibrary.h"

namespace desktops {

// One picture for a desktop that stretches a single picture across all of its monitors: as
// large as the box around the monitors, each monitor's picture placed in its area as it would
// be on that monitor alone (centred and cropped where larger, or tiled from the monitor's
// top-left corner), black where no monitor is. Rows bottom first, blue, green, red and 255,
// as a BMP stores them.
struct SpannedPicture {
    platform::MonitorArea box;  // where the picture lies on the desktop
    std::vector<std::uint8_t> bottomUpPixels;
};

// The picture for the wallpapers on their areas. A file that cannot be read is an error; a file
// that is no picture (a page) leaves its monitor black. Wallpapers without an area, or a box
// too large for one picture, are errors too.
base::Result<SpannedPicture> ComposeSpannedPicture(const std::vector<platform::MonitorWallpaper>& wallpapers,
                                                   platform::ImageLibrary& images);

}  // namespace desktops
