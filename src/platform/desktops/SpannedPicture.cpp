/*
 * Composes one picture spanning all monitors, stored bottom row first with four bytes per pixel.
 * BoxAround finds the rectangle around the monitor areas, and ComposeSpannedPicture checks the
 * areas and the total size. For each monitor it gets an x11::RootImage, from a converted picture
 * or by loading the file. PlaceOnMonitor copies that image into a Canvas, clipped to the monitor's
 * area, and Canvas::Take hands the pixels over. Where areas overlap, later monitors overwrite
 * earlier ones.
 */
#include "platform/desktops/SpannedPicture.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "platform/streamimage/BmpWriter.h"
#include "platform/x11/RootImage.h"

namespace desktops {

namespace {

// Put copies three colour bytes per pixel; the constructor sets the fourth to 255.
constexpr int kPixelBytes = 4;
// A BMP's size is held in 32 bits.
constexpr std::uint64_t kLargestPicture = std::numeric_limits<std::uint32_t>::max() - streamimage::kBmpHeaderBytes;

// Called only after the list is checked non-empty. Monitors 1920×1080 at (0,0) and 1280×1024 at
// (1920,0) give the box (0,0,3200,1080).
platform::MonitorArea BoxAround(const std::vector<platform::MonitorWallpaper>& wallpapers) {
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::min();
    for (const platform::MonitorWallpaper& wallpaper : wallpapers) {
        const platform::MonitorArea& area = wallpaper.area;
        left = std::min(left, area.x);
        top = std::min(top, area.y);
        right = std::max(right, area.x + area.width);
        bottom = std::max(bottom, area.y + area.height);
    }
    return {left, top, right - left, bottom - top};
}

// The spanned picture while it is composed, in desktop coordinates.
class Canvas {
public:
    // The size is multiplied in size_t so large boxes do not overflow int; every byte starts at 0,
    // which is black.
    explicit Canvas(const platform::MonitorArea& box)
        : m_box(box), m_pixels(std::size_t(box.width) * std::size_t(box.height) * kPixelBytes, 0) {
        // i starts at 3, the fourth byte of the first pixel, and steps one pixel at a time.
        for (std::size_t i = kPixelBytes - 1; i < m_pixels.size(); i += kPixelBytes) m_pixels[i] = 255;
    }

    // Copies the rows with their top-left corner at `at`, as far as they lie within `clip`.
    void Put(const x11::PixelRows& rows, const QPoint& at, const platform::MonitorArea& clip) {
        // The overlap of the rows' rectangle with the clip; when it is empty, left ≥ right or top
        // ≥ bottom and nothing is copied.
        const int left = std::max(at.x(), clip.x);
        const int right = std::min(at.x() + rows.width, clip.x + clip.width);
        const int top = std::max(at.y(), clip.y);
        const int bottom = std::min(at.y() + rows.height, clip.y + clip.height);
        for (int y = top; y < bottom; ++y) {
            // The source row counts from `at`: a centred image placed at y = −100 on a monitor at
            // y = 0 gives desktop row 0 from image row 100.
            const std::uint8_t* from = rows.Row(y - at.y()) + std::ptrdiff_t(left - at.x()) * kPixelBytes;
            std::uint8_t* to = RowAt(y) + std::ptrdiff_t(left - m_box.x) * kPixelBytes;
            for (int x = left; x < right; ++x, from += kPixelBytes, to += kPixelBytes) {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
            }
        }
    }

    // Moves the pixels out, so the canvas must not be used afterwards.
    SpannedPicture Take() { return SpannedPicture{m_box, std::move(m_pixels)}; }

private:
    std::uint8_t* RowAt(int y) {
        // Bottom row first: with box y = 0 and height 1080, desktop row 0 is stored at row 1079,
        // the last in memory.
        const std::size_t fromBottom = std::size_t(m_box.y + m_box.height - 1 - y);
        return m_pixels.data() + fromBottom * std::size_t(m_box.width) * kPixelBytes;
    }

    platform::MonitorArea m_box;
    std::vector<std::uint8_t> m_pixels;
};

// Centred: the part shown; tiled: the tile, laid again and again from the monitor's corner.
void PlaceOnMonitor(Canvas& canvas, const x11::RootImage& image, const platform::MonitorWallpaper& wallpaper) {
    // An empty image leaves the monitor black; returning here also keeps the tiling loops from
    // stepping by zero.
    if (image.pixels.Empty()) return;
    const platform::MonitorArea& area = wallpaper.area;
    if (wallpaper.placement == platform::Placement::Centered) {
        // The image's origin places it, and clipping to the monitor's area crops whatever lies
        // outside.
        canvas.Put(image.pixels, image.origin, area);
        return;
    }
    // Tiles start at the monitor's top-left corner; Put's clip cuts the last column and row at the
    // area's edge.
    for (int y = area.y; y < area.y + area.height; y += image.pixels.height) {
        for (int x = area.x; x < area.x + area.width; x += image.pixels.width) canvas.Put(image.pixels, QPoint(x, y), area);
    }
}

}  // namespace

base::Result<SpannedPicture> ComposeSpannedPicture(const std::vector<platform::MonitorWallpaper>& wallpapers,
                                                   platform::ImageLibrary& images) {
    if (wallpapers.empty()) return base::Error{"There is no monitor to make a picture for"};
    for (const platform::MonitorWallpaper& wallpaper : wallpapers) {
        // A width or height below 1 marks an unknown monitor; it is refused before BoxAround uses
        // the area.
        if (wallpaper.area.width < 1 || wallpaper.area.height < 1) {
            return base::Error{"The monitor of " + wallpaper.path + " is not known"};
        }
    }
    const platform::MonitorArea box = BoxAround(wallpapers);
    // Multiplied in 64 bits so the check itself cannot overflow; the limit is the 32-bit BMP size
    // less its header.
    if (std::uint64_t(box.width) * std::uint64_t(box.height) * kPixelBytes > kLargestPicture) {
        return base::Error{"The monitors together are too large for one picture"};
    }
    Canvas canvas(box);
    for (const platform::MonitorWallpaper& wallpaper : wallpapers) {
        const platform::MonitorArea& area = wallpaper.area;
        const QRect rect(area.x, area.y, area.width, area.height);
        // A picture already converted is used as it is, and no file is read.
        if (wallpaper.picture != nullptr) {
            PlaceOnMonitor(canvas, x11::RootImageOfPicture(*wallpaper.picture, wallpaper.placement, rect), wallpaper);
            continue;
        }
        base::Result<x11::RootImage> image = x11::LoadRootImage(wallpaper.path, wallpaper.placement, rect, images);
        // The first file that cannot be loaded ends the composition, and the partly filled canvas
        // is dropped.
        if (!image) return image.GetError();
        PlaceOnMonitor(canvas, image.Value(), wallpaper);
    }
    return canvas.Take();
}

}  // namespace desktops
