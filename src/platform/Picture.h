#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

struct ImageSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

// The pixels of a picture file as an image conversion wrote them: width x height pixels of
// B, G, R and a fourth byte the screen ignores, rows bottom first, no padding. The pointer
// keeps the memory alive while someone holds it.
struct ConvertedPicture {
    int width = 0;
    int height = 0;
    std::shared_ptr<const std::uint8_t> bottomUpPixels;
};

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
    ImageSize size;
    // The part's pixels, top row first, no padding: B, G, R and 255, the picture over black
    // where it is transparent. Empty when the file is not a picture, or when the rows were
    // handed on as they decoded.
    std::shared_ptr<const std::uint8_t[]> pixels;
};

// Rows of the part whose pixels are ready to show, `count` of them from the part's row `first`,
// `pixels` pointing at that row (rows follow without padding, each as wide as the part).
using PartRowsReady = std::function<void(const std::uint8_t* pixels, int first, int count)>;

// Which part of a picture of the given size is wanted.
using ChoosePart = std::function<PartOfPicture(ImageSize)>;

}  // namespace platform
