#pragma once

#include <cstdint>

namespace streamimage {

// No converted picture, and no buffer a decoder cannot stream through (the coefficients of a
// progressive JPEG), may take more memory than this.
inline constexpr int kMemoryLimitMegabytes = 256;
inline constexpr std::int64_t kMemoryLimitBytes = std::int64_t(kMemoryLimitMegabytes) * 1024 * 1024;

// The longest side a source picture may have. The scaler keeps a few bytes per source column,
// and no format this program reads goes beyond it in practice (PNG readers refuse more).
inline constexpr int kMaxSourceSide = 1'000'000;

// The most source pixels one conversion goes through, each costing a few nanoseconds: a
// 46000 x 46000 picture. JPEGs count at the size they are decoded to, after shrinking by
// eighths. Without it a few bytes of a run-length BMP or of a GIF with a small frame on a huge
// screen could ask for hours of work.
inline constexpr std::int64_t kMaxSourcePixels = std::int64_t(1) << 31;

// True when width x height pixels of 4 bytes each stay within kMemoryLimitBytes.
constexpr bool FitsMemoryLimit(std::int64_t width, std::int64_t height) {
    // Checked by division so that no product can overflow, whatever a header claims.
    return width >= 0 && height >= 0 &&
           (width == 0 || height == 0 || height <= kMemoryLimitBytes / 4 / width);
}

}  // namespace streamimage
