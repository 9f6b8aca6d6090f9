#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// The pixels of a picture file as an image conversion wrote them: width x height pixels of
// B, G, R and a fourth byte the screen ignores, rows bottom first, no padding. The pointer
// keeps the memory alive while someone holds it.
struct ConvertedPicture {
    int width = 0;
    int height = 0;
    std::shared_ptr<const std::uint8_t> bottomUpPixels;
};

// What the image library still holds of the file it converted last, so that a desktop shown
// that file right after need not read and decode it again. Thread-safe.
class ConvertedPictures {
public:
    virtual ~ConvertedPictures() = default;
    // The pixels, when `path` names the very file the last conversion wrote and nobody has
    // changed it since (the same file, size and times); otherwise nothing, and the file must
    // be read.
    virtual std::optional<ConvertedPicture> Find(const std::string& path) = 0;
};

}  // namespace platform
