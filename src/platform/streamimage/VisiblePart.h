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
    // where it is transparent. Empty when the file is not a picture, or when the rows were
    // handed on as they decoded.
    std::shared_ptr<const std::uint8_t[]> pixels;
};

// Rows of the part whose pixels are ready to show, `count` of them from the part's row `first`,
// `pixels` pointing at that row (rows follow without padding, each as wide as the part).
using PartRowsReady = std::function<void(const std::uint8_t* pixels, int first, int count)>;

// Decodes the picture at its stored size, streaming it through and keeping only the part
// `choose` picks once the size is known (clipped to the picture), so memory is bounded by the
// part, whatever the picture's size. Refuses parts past kMemoryLimitBytes and pictures past
// kMaxSourceSide or kMaxSourcePixels; a file that cannot be opened or decoded is an error
// with the reason in words.
// `ready`, when given, sees each of the part's rows once, in bands, while the rest is still
// decoding, so they can be on their way to the screen meanwhile; the part is then not kept.
// The rows of a file that delivers them out of order come at the end. After an error the
// rows seen are no picture to show.
base::Result<DecodedPart> DecodeVisiblePart(const std::string& path,
                                            const std::function<PartOfPicture(platform::ImageSize)>& choose,
                                            const PartRowsReady& ready = {});

}  // namespace streamimage
