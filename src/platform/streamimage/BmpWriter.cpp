#include "platform/streamimage/BmpWriter.h"

#include <limits>
#include <memory>

#include "base/AtomicFile.h"

namespace streamimage {

namespace {

constexpr std::uint16_t kBitsPerPixel = 32;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::int32_t kPixelsPerMetre = 3780;  // 96 dots per inch, the usual screen

void Put16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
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

base::Status WriteBmp(const std::string& target, int width, int height,
                      const std::uint8_t* bottomUpPixels) {
    // The header holds the file's size in 32 bits.
    const std::int64_t pixelBytes = std::int64_t(width) * height * 4;
    if (width < 1 || height < 1 ||
        pixelBytes > std::int64_t(std::numeric_limits<std::uint32_t>::max()) - kBmpHeaderBytes) {
        return base::Error{"no BMP holds a picture of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels"};
    }
    base::Result<std::unique_ptr<base::AtomicFile>> file = base::AtomicFile::Begin(target);
    if (!file) return file.GetError();
    const auto header = BmpHeader(width, height);
    // A failed write is remembered by the file and reported by Commit.
    if (file.Value()->Write(header.data(), header.size())) {
        (void)file.Value()->Write(bottomUpPixels, size_t(pixelBytes));
    }
    // Not synced: the bitmap is a copy made from a picture that stays where it is, made again
    // at the next apply, so a crash may lose it but never leaves a half-written target;
    // syncing megabytes on every change of wallpaper would cost more than decoding did.
    return file.Value()->Commit(base::Durability::Unsynced);
}

}  // namespace streamimage
