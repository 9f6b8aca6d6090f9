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

// What of a wallpaper file an area shows: a monitor, or a pixmap as large as the largest
// monitor, from which each gets its part. For Centered, the image (cropped to the area where
// it is larger) and where its top-left corner goes; for Tiled, one tile (cropped to the area's
// size, since more of it can never show) laid from the area's top-left corner across the area. Empty pixels mean black: no path, or
// a file that is not an image (such as a page).
struct RootImage {
    PixelRows pixels;  // opaque: transparent parts of the picture are given over black
    QPoint origin;
    std::shared_ptr<const void> memory;  // what holds the pixels
    // All its rows went where they show as they decoded; `pixels` then holds no rows, only
    // the size of what was painted at `origin`.
    bool painted = false;
    platform::ImageSize picture;  // the whole picture, of which `pixels` is the part shown
};

// The part of a picture `image` pixels long that an area `area` pixels long shows along one
// axis, as the offset into the picture and the offset within the area: centred, the middle of
// either; tiled, the start of both.
struct Span {
    int imageOffset = 0;
    int rootOffset = 0;
    int length = 0;
};
Span VisibleSpan(int image, int area, platform::Placement placement);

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
