/*
 * Works out which part of a picture an area shows and where on the root it lands, then builds a
 * RootImage from it, either straight from a converted picture's memory or by having the image
 * library decode only that part. VisibleSpan does the arithmetic for one axis, and both builders
 * call it for width and height. In LoadRootImage the spans are filled by the choose callback from
 * the size the library reports, and the row callback and the final origin read them afterwards.
 */
#include "platform/x11/RootImage.h"

#include <algorithm>

namespace x11 {

// Centred, a picture 1000 long in an area of 800 gives offsets 100 and 0 and length 800, while one
// 600 long gives offsets 0 and 100 and length 600; tiled, both offsets are 0.
Span VisibleSpan(int image, int area, platform::Placement placement) {
    const int length = std::min(image, area);
    if (placement == platform::Placement::Tiled) {
        return Span{0, 0, length};
    }
    if (image > area) {
        return Span{(image - area) / 2, 0, length};
    }
    return Span{0, (area - image) / 2, length};
}

// The rows of a converted picture are stored bottom first, so the view runs backwards through
// them.
RootImage RootImageOfPicture(const platform::ConvertedPicture& picture, platform::Placement placement,
                             const QRect& area) {
    const Span across = VisibleSpan(picture.width, area.width(), placement);
    const Span down = VisibleSpan(picture.height, area.height(), placement);
    const std::ptrdiff_t rowBytes = std::ptrdiff_t(picture.width) * 4;
    // The first visible row counts from the bottom: a picture 1000 rows high cropped by 100 at the
    // top starts at stored row 899.
    const std::uint8_t* topRow =
        picture.bottomUpPixels.get() + rowBytes * (picture.height - 1 - down.imageOffset);
    return RootImage{PixelRows{topRow + std::ptrdiff_t(across.imageOffset) * 4, -rowBytes,
                               across.length, down.length},
                     QPoint(area.x() + across.rootOffset, area.y() + down.rootOffset),
                     picture.bottomUpPixels, false, platform::ImageSize{picture.width, picture.height}};
}

base::Result<RootImage> LoadRootImage(const std::string& path, platform::Placement placement,
                                      const QRect& area, platform::ImageLibrary& images,
                                      const RootRowsReady& ready) {
    // No path is no error: the empty image leaves the area black.
    if (path.empty()) {
        return RootImage{};
    }
    Span across;
    Span down;
    const auto choose = [&](platform::ImageSize size) {
        across = VisibleSpan(size.width, area.width(), placement);
        down = VisibleSpan(size.height, area.height(), placement);
        return platform::PartOfPicture{across.imageOffset, down.imageOffset, across.length, down.length};
    };
    platform::PartRowsReady rowsReady;
    if (ready) {
        // The row callback reads the spans choose filled in; `first` counts from the top of the
        // visible part, whose rows come packed at its own width.
        rowsReady = [&](const std::uint8_t* rows, int first, int count) {
            ready(PixelRows{rows, std::ptrdiff_t(across.length) * 4, across.length, count},
                  QPoint(area.x() + across.rootOffset, area.y() + down.rootOffset + first));
        };
    }
    base::Result<platform::DecodedPart> decoded = images.DecodePart(path, choose, rowsReady);
    if (!decoded) {
        return base::Error{"Cannot read the image " + path + ": " + decoded.GetError().message};
    }
    if (decoded.Value().size == platform::ImageSize{}) {
        // Pages cannot be painted on the root; until they can, they leave it black.
        return RootImage{};
    }
    const QPoint origin(area.x() + across.rootOffset, area.y() + down.rootOffset);
    const platform::ImageSize whole = decoded.Value().size;
    // The rows already went out as they decoded, so only the visible size is kept, for the caller
    // to place and copy what was painted.
    if (ready) return RootImage{PixelRows{nullptr, 0, across.length, down.length}, origin, nullptr, true, whole};
    std::shared_ptr<const std::uint8_t[]> pixels = std::move(decoded.Value().pixels);
    return RootImage{PixelRows{pixels.get(), std::ptrdiff_t(across.length) * 4, across.length, down.length},
                     origin, std::move(pixels), false, whole};
}

}  // namespace x11
