#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <string>

#include "base/Result.h"

namespace qtimage {

inline constexpr int kBmpHeaderBytes = 14 + 40;

// The file header and BITMAPINFOHEADER of a 32-bit BI_RGB bitmap stored bottom-up (positive
// height), the layout every BMP reader understands. width * height * 4 must fit in 32 bits.
std::array<std::uint8_t, kBmpHeaderBytes> BmpHeader(int width, int height);

// Replaces `target` with the image as a 32-bit BMP: blue, green, red and alpha bytes, rows
// from the bottom up. The image must be Format_RGB32 (written with alpha 255) or Format_ARGB32.
// The file is written beside the target under a temporary name and renamed over it, so the
// target is either the old file or the whole new one; on failure the temporary file is removed.
base::Status WriteBmp(const QImage& image, const std::string& target);

}  // namespace qtimage
