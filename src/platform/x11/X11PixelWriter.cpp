#include "platform/x11/X11PixelWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace x11 {

namespace {

// PutImage's fixed part, plus the extra length field of a big request.
constexpr size_t kPutImageHeaderBytes = 24 + 4;

const xcb_visualtype_t* FindVisual(const xcb_screen_t* screen) {
    for (xcb_depth_iterator_t depths = xcb_screen_allowed_depths_iterator(screen);
         depths.rem > 0; xcb_depth_next(&depths)) {
        if (depths.data->depth != screen->root_depth) {
            continue;
        }
        for (xcb_visualtype_iterator_t visuals = xcb_depth_visuals_iterator(depths.data);
             visuals.rem > 0; xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == screen->root_visual) {
                return visuals.data;
            }
        }
    }
    return nullptr;
}

int BitsPerPixel(const xcb_setup_t* setup, std::uint8_t depth) {
    for (xcb_format_iterator_t formats = xcb_setup_pixmap_formats_iterator(setup);
         formats.rem > 0; xcb_format_next(&formats)) {
        if (formats.data->depth == depth) {
            return formats.data->bits_per_pixel;
        }
    }
    return 0;
}

}  // namespace

base::Result<X11PixelWriter> X11PixelWriter::ForRoot(xcb_connection_t* connection,
                                                     const xcb_screen_t* screen,
                                                     size_t maxChunkBytes) {
    const xcb_visualtype_t* visual = FindVisual(screen);
    if (visual == nullptr || (visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR &&
                              visual->_class != XCB_VISUAL_CLASS_DIRECT_COLOR)) {
        return base::Error{"The X screen's colours are not true colour (depth " +
                           std::to_string(screen->root_depth) + ")"};
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int bitsPerPixel = BitsPerPixel(setup, screen->root_depth);
    if (bitsPerPixel != 32) {
        return base::Error{"The X screen stores " + std::to_string(bitsPerPixel) +
                           " bits per pixel; only 32 are supported"};
    }
    X11PixelWriter writer;
    writer.m_connection = connection;
    writer.m_depth = screen->root_depth;
    writer.m_lsbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    auto channel = [](std::uint32_t mask) {
        return Channel{std::countr_zero(mask), std::popcount(mask)};
    };
    writer.m_red = channel(visual->red_mask);
    writer.m_green = channel(visual->green_mask);
    writer.m_blue = channel(visual->blue_mask);
    // At depth 32 the bits outside the colour masks are alpha: opaque, as QImage's are.
    if (screen->root_depth == 32) {
        writer.m_opaqueBits = ~(visual->red_mask | visual->green_mask | visual->blue_mask);
    }
    // The usual layout: blue, green, red, unused bytes are the request's data as they stand.
    writer.m_sameLayout = visual->red_mask == 0xff0000 && visual->green_mask == 0xff00 &&
                          visual->blue_mask == 0xff && writer.m_lsbFirst;
    // The length is in 4-byte units; with BIG-REQUESTS it is far above 256 KB.
    const size_t maxRequestBytes = size_t(xcb_get_maximum_request_length(connection)) * 4;
    // Requests stay below maxChunkBytes even when the server accepts more, so the buffer for
    // one request stays small; a quarter megabyte already amortises the per-request cost.
    const size_t serverLimit =
        maxRequestBytes > kPutImageHeaderBytes ? maxRequestBytes - kPutImageHeaderBytes : 0;
    writer.m_maxDataBytes = std::max<size_t>(4, std::min(maxChunkBytes, serverLimit) / 4 * 4);
    return writer;
}

std::uint32_t X11PixelWriter::PixelValue(const std::uint8_t* bgr) const {
    auto scale = [](int value, const Channel& channel) -> std::uint32_t {
        if (channel.bits == 0) {
            return 0;
        }
        const std::uint32_t maximum = (std::uint64_t(1) << channel.bits) - 1;
        return ((std::uint32_t(value) * maximum + 127) / 255) << channel.shift;
    };
    return scale(bgr[2], m_red) | scale(bgr[1], m_green) | scale(bgr[0], m_blue) | m_opaqueBits;
}

void X11PixelWriter::ConvertRow(const std::uint8_t* pixels, int count, std::uint8_t* out) const {
    if (m_sameLayout) {
        std::memcpy(out, pixels, size_t(count) * 4);
        // At depth 32 the top byte is alpha; pixels from a bitmap may hold anything there.
        if (m_opaqueBits != 0) {
            auto* values = reinterpret_cast<std::uint32_t*>(out);
            for (int x = 0; x < count; ++x) values[x] |= m_opaqueBits;
        }
        return;
    }
    for (int x = 0; x < count; ++x) {
        const std::uint32_t value = PixelValue(pixels + size_t(x) * 4);
        for (int i = 0; i < 4; ++i) {
            const int shift = m_lsbFirst ? 8 * i : 8 * (3 - i);
            out[4 * x + i] = static_cast<std::uint8_t>(value >> shift);
        }
    }
}

void X11PixelWriter::Put(xcb_drawable_t drawable, xcb_gcontext_t gc, const PixelRows& pixels,
                         const QRect& source, const QPoint& target) const {
    if (pixels.Empty()) {
        return;
    }
    const QRect part = source.intersected(pixels.Rect());
    if (part.isEmpty()) {
        return;
    }
    // Whole rows per request where a row fits, else pieces of rows.
    const int columns = int(std::min<size_t>(size_t(part.width()), m_maxDataBytes / 4));
    const int rows = int(std::clamp<size_t>(m_maxDataBytes / (size_t(columns) * 4), 1,
                                            size_t(part.height())));
    // Whole rows that follow one another in memory, already as the server wants them, go
    // without a copy.
    const bool asTheyStand = m_sameLayout && m_opaqueBits == 0 && columns == pixels.width &&
                             pixels.stride == std::ptrdiff_t(pixels.width) * 4;
    if (!asTheyStand) m_data.resize(size_t(columns) * 4 * size_t(rows));
    for (int top = 0; top < part.height(); top += rows) {
        const int height = std::min(rows, part.height() - top);
        for (int left = 0; left < part.width(); left += columns) {
            const int width = std::min(columns, part.width() - left);
            const std::uint8_t* data = pixels.Row(part.y() + top);
            if (!asTheyStand) {
                for (int y = 0; y < height; ++y) {
                    const std::uint8_t* line = pixels.Row(part.y() + top + y);
                    ConvertRow(line + size_t(part.x() + left) * 4, width, m_data.data() + size_t(y) * width * 4);
                }
                data = m_data.data();
            }
            xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, gc,
                          std::uint16_t(width), std::uint16_t(height),
                          std::int16_t(target.x() + left), std::int16_t(target.y() + top), 0,
                          m_depth, std::uint32_t(size_t(width) * 4 * height), data);
        }
    }
}

void X11PixelWriter::Put(xcb_drawable_t drawable, xcb_gcontext_t gc, const QImage& image,
                         const QRect& source, const QPoint& target) const {
    // Format_RGB32 holds 0xffRRGGBB in the machine's byte order: blue first on little-endian
    // machines, and turned into that order elsewhere.
    QImage bgra = image;
    if constexpr (std::endian::native != std::endian::little) {
        bgra = image.convertToFormat(QImage::Format_RGBA8888).rgbSwapped();
    }
    Put(drawable, gc, PixelRows{bgra.constBits(), bgra.bytesPerLine(), bgra.width(), bgra.height()},
        source, target);
}

}  // namespace x11
