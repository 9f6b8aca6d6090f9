#pragma once

#include <xcb/xcb.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Result.h"

namespace x11 {

// Rows of pixels of four bytes each, blue, green, red and one byte not looked at, as BMPs and
// the image library store them: the top row at `top` and each next one `stride` bytes
// further, which is negative for pictures stored bottom row first.
struct PixelRows {
    const std::uint8_t* top = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return top == nullptr || width < 1 || height < 1; }
    const std::uint8_t* Row(int y) const { return top + stride * y; }
    QRect Rect() const { return QRect(0, 0, width, height); }
};

// Sends pixels of a QImage to a drawable of the root's depth, laid out as the server wants
// them (ZPixmap, its byte order, its visual's colour masks), split into as many PutImage
// requests as the server's maximum request length needs. Only 32 bits per pixel are handled,
// which is how servers store depths 24 and 32. Errors come back from the server
// asynchronously; the caller collects them with X11Connection::Sync.
class X11PixelWriter {
public:
    // A request carries at most this much pixel data unless the server allows less.
    static constexpr size_t kMaxChunkBytes = 256 * 1024;

    // Error when the root's visual is not TrueColor or DirectColor stored at 32 bits per pixel.
    // maxChunkBytes lowers the size of one request further (tests use it to force splitting).
    static base::Result<X11PixelWriter> ForRoot(xcb_connection_t* connection,
                                                const xcb_screen_t* screen,
                                                size_t maxChunkBytes = kMaxChunkBytes);

    // Copies the `source` part of the pixels to `target` in the drawable.
    void Put(xcb_drawable_t drawable, xcb_gcontext_t gc, const PixelRows& pixels,
             const QRect& source, const QPoint& target) const;
    // The same for an image of Format_RGB32.
    void Put(xcb_drawable_t drawable, xcb_gcontext_t gc, const QImage& image,
             const QRect& source, const QPoint& target) const;

private:
    struct Channel {
        int shift = 0;
        int bits = 0;
    };

    X11PixelWriter() = default;
    std::uint32_t PixelValue(const std::uint8_t* bgr) const;
    void ConvertRow(const std::uint8_t* pixels, int count, std::uint8_t* out) const;

    xcb_connection_t* m_connection = nullptr;
    std::uint8_t m_depth = 0;
    bool m_lsbFirst = true;
    bool m_sameLayout = false;  // the server takes the rows' bytes as they are
    Channel m_red;
    Channel m_green;
    Channel m_blue;
    std::uint32_t m_opaqueBits = 0;
    size_t m_maxDataBytes = 0;
    // One request's converted pixels, kept for the next: a wallpaper goes in many requests.
    mutable std::vector<std::uint8_t> m_data;
};

}  // namespace x11
