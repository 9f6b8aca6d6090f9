#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Result.h"
#include "platform/ImageLibrary.h"

namespace streamimage {

// A rectangle of a picture, in the picture's own pixels.
struct PartOfPicture {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The part of a picture file a desktop shows unscaled.
struct DecodedPart {
    // The whole picture's size; 0 x 0 when the file is not a picture in a format read here.
    platform::ImageSize size;
    // The part's pixels, top row first, no padding: B, G, R and 255, the picture over black
    // where it is transparent. Empty when the file is not a picture.
    std::shared_ptr<const std::uint8_t[]> pixels;
};

// Decodes the picture at its stored size, streaming it through and keeping only the part
// `choose` picks once the size is known (clipped to the picture), so memory is bounded by the
// part, whatever the picture's size. Refuses parts past kMemoryLimitBytes and pictures past
// kMaxSourceSide or kMaxSourcePixels; a file that cannot be opened or decoded is an error
// with the reason in words.
base::Result<DecodedPart> DecodeVisiblePart(
    const std::string& path, const std::function<PartOfPicture(platform::ImageSize)>& choose);

}  // namespace streamimage
