#include "platform/qtimage/BmpWriter.h"

#include "base/AtomicFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

namespace qtimage {

namespace {

constexpr std::uint16_t kBitsPerPixel = 32;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::int32_t kPixelsPerMetre = 3780;  // 96 dots per inch, the usual screen
constexpr size_t kWriteChunkBytes = 256 * 1024;

void Put16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// One row as BMP bytes. QImage keeps 32-bit pixels as native 0xAARRGGBB words (0xffRRGGBB in
// Format_RGB32), which on a little-endian machine already are the B, G, R, A bytes of a row.
void CopyRow(const QImage& image, int y, std::uint8_t* out) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const int width = image.width();
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, pixels, size_t(width) * 4);
    } else {
        const bool opaque = image.format() == QImage::Format_RGB32;
        for (int x = 0; x < width; ++x) {
            out[4 * x + 0] = static_cast<std::uint8_t>(qBlue(pixels[x]));
            out[4 * x + 1] = static_cast<std::uint8_t>(qGreen(pixels[x]));
            out[4 * x + 2] = static_cast<std::uint8_t>(qRed(pixels[x]));
            out[4 * x + 3] = opaque ? 0xff : static_cast<std::uint8_t>(qAlpha(pixels[x]));
        }
    }
}

// Writes the header and the rows, bottom row first, in chunks of about kWriteChunkBytes.
bool WritePixels(base::AtomicFile& file, const QImage& image) {
    const auto header = BmpHeader(image.width(), image.height());
    if (!file.Write(header.data(), header.size())) {
        return false;
    }
    const size_t rowBytes = size_t(image.width()) * 4;
    const size_t rowsPerChunk = std::max<size_t>(1, kWriteChunkBytes / rowBytes);
    std::vector<std::uint8_t> chunk(rowsPerChunk * rowBytes);
    size_t filled = 0;
    for (int y = image.height() - 1; y >= 0; --y) {
        CopyRow(image, y, chunk.data() + filled);
        filled += rowBytes;
        if (filled == chunk.size() || y == 0) {
            if (!file.Write(chunk.data(), filled)) {
                return false;
            }
            filled = 0;
        }
    }
    return true;
}

}  // namespace

std::array<std::uint8_t, kBmpHeaderBytes> BmpHeader(int width, int height) {
    const std::uint32_t pixelBytes = std::uint32_t(width) * std::uint32_t(height) * 4;
    std::array<std::uint8_t, kBmpHeaderBytes> header{};
    std::uint8_t* file = header.data();
    file[0] = 'B';
    file[1] = 'M';
    Put32(file + 2, kBmpHeaderBytes + pixelBytes);  // whole file size
    Put32(file + 10, kBmpHeaderBytes);              // offset of the pixels
    std::uint8_t* info = file + 14;
    Put32(info + 0, 40);  // size of this header
    Put32(info + 4, static_cast<std::uint32_t>(width));
    Put32(info + 8, static_cast<std::uint32_t>(height));  // positive: bottom-up rows
    Put16(info + 12, 1);                                   // planes
    Put16(info + 14, kBitsPerPixel);
    Put32(info + 16, kBiRgb);
    Put32(info + 20, pixelBytes);
    Put32(info + 24, kPixelsPerMetre);
    Put32(info + 28, kPixelsPerMetre);
    // Colours used and important colours stay 0: no palette.
    return header;
}

base::Status WriteBmp(const QImage& image, const std::string& target) {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
        return base::Error{"Cannot write " + target + ": the picture is not in a 32-bit format"};
    }
    // The header holds the file's size in 32 bits.
    const qint64 pixelBytes = qint64(image.width()) * image.height() * 4;
    if (pixelBytes == 0 || pixelBytes > qint64(std::numeric_limits<std::uint32_t>::max()) - kBmpHeaderBytes) {
        return base::Error{"Cannot write " + target + ": no BMP holds a picture of that size"};
    }
    base::Result<std::unique_ptr<base::AtomicFile>> file = base::AtomicFile::Begin(target);
    if (!file) return file.GetError();
    WritePixels(*file.Value(), image);
    // Not synced: the bitmap is a copy made from a picture that stays where it is, made again
    // at the next apply, so a crash may lose it but never leaves a half-written target;
    // syncing megabytes on every change of wallpaper would cost more than decoding did.
    return file.Value()->Commit(base::Durability::Unsynced);
}

}  // namespace qtimage
