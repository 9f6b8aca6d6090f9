#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/Result.h"

namespace streamimage {

inline constexpr int kBmpHeaderBytes = 14 + 40;

// The file header and BITMAPINFOHEADER of a 32-bit BI_RGB bitmap stored bottom-up (positive
// height), the layout every BMP reader understands. width * height * 4 must fit in 32 bits.
std::array<std::uint8_t, kBmpHeaderBytes> BmpHeader(int width, int height);

// Replaces `target` with a 32-bit BMP of width x height pixels whose rows are given exactly
// as the file stores them: bottom row first, blue, green, red and alpha bytes, no padding.
// The file is written beside the target under a temporary name and renamed over it, so the
// target is either the old file or the whole new one; on failure the temporary file goes.
base::Status WriteBmp(const std::string& target, int width, int height,
                      const std::uint8_t* bottomUpPixels);

}  // namespace streamimage
