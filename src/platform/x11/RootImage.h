#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <string>

#include "base/Result.h"
#include "platform/Desktop.h"

namespace x11 {

// What of a wallpaper file the root window shows. The picture belongs to one area of the root,
// the primary monitor; the rest of the root keeps the background colour. For Centered, the
// image (cropped to the area where it is larger) and where on the root its top-left corner
// goes; for Tiled, one tile (cropped to the area's size, since more of it can never show)
// laid from the area's top-left corner across the area. A null image means black: no path, or
// a file that is not an image (such as a page).
struct RootImage {
    QImage pixels;  // Format_RGB32; transparent parts of the picture are shown over black
    QPoint origin;
};

// Reads the file with the shared pixel limit. A missing file, a picture that cannot be
// decoded and one that is too large are errors; the desktop is then left as it was.
base::Result<RootImage> LoadRootImage(const std::string& path, platform::Placement placement,
                                      const QRect& area);

}  // namespace x11
