#pragma once

#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>
#include <string>

#include "base/Result.h"
#include "platform/Desktop.h"
#include "platform/ImageLibrary.h"
#include "platform/x11/X11PixelWriter.h"

namespace x11 {

// What of a wallpaper file the root window shows. The picture belongs to one area of the root,
// the primary monitor; the rest of the root keeps the background colour. For Centered, the
// image (cropped to the area where it is larger) and where on the root its top-left corner
// goes; for Tiled, one tile (cropped to the area's size, since more of it can never show)
// laid from the area's top-left corner across the area. Empty pixels mean black: no path, or
// a file that is not an image (such as a page).
struct RootImage {
    PixelRows pixels;  // opaque: transparent parts of the picture are given over black
    QPoint origin;
    std::shared_ptr<const void> memory;  // what holds the pixels
    // All its rows went where they show as they decoded; `pixels` then holds no rows, only
    // the size of what was painted at `origin`.
    bool painted = false;
};

// Rows of the picture ready while the rest still decodes, and where on the root they go.
using RootRowsReady = std::function<void(const PixelRows& rows, const QPoint& at)>;

// The file decoded at its own size by the image library, which keeps only the part shown, so a
// picture of any size within the library's limits shows. A missing file, a picture that cannot
// be decoded and one past the limits are errors; the desktop is then left as it was. A decoded
// picture's rows go to `ready`, when given, as they decode; the image then says it was painted.
base::Result<RootImage> LoadRootImage(const std::string& path, platform::Placement placement,
                                      const QRect& area, platform::ImageLibrary& images,
                                      const RootRowsReady& ready = {});

// The part of a picture the program has just converted that shows, straight from the
// conversion's memory.
RootImage RootImageOfPicture(const platform::ConvertedPicture& picture, platform::Placement placement,
                             const QRect& area);

}  // namespace x11
