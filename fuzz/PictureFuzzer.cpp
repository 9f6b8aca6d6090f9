// Any bytes as a picture file, through the entries the program uses: the measure from the
// header, the conversion into a BMP smaller than the picture (the decoder's plan, the decode
// and the scaler), and the decode of the part the root painter shows, whole and in bands.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FuzzScratch.h"
#include "platform/streamimage/StreamingImageLibrary.h"
#include "platform/streamimage/VisiblePart.h"

namespace {

// What a small desktop takes of the picture: at most this much on either side.
constexpr int kTargetSide = 48;

streamimage::PartOfPicture CentredPart(platform::ImageSize picture) {
    const int width = std::min(picture.width, kTargetSide);
    const int height = std::min(picture.height, kTargetSide);
    return {(picture.width - width) / 2, (picture.height - height) / 2, width, height};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static streamimage::StreamingImageLibrary library;
    const std::string source = fuzz::WriteScratchFile("picture", data, size);
    const platform::ImageSize measured = library.Measure(source);
    if (measured.width > 0 && measured.height > 0) {
        // Shrunk to fit the small desktop, as the conversion does for a large picture.
        const int width = std::max(1, std::min(measured.width / 2, kTargetSide));
        const int height = std::max(1, std::min(measured.height / 2, kTargetSide));
        (void)library.ConvertToBmp(source, width, height, fuzz::ScratchFolder() + "/conv.bmp");
    }
    (void)streamimage::DecodeVisiblePart(source, CentredPart);
    std::size_t rowsSeen = 0;
    (void)streamimage::DecodeVisiblePart(source, CentredPart, [&](const std::uint8_t*, int, int count) {
        rowsSeen += std::size_t(count);
    });
    if (rowsSeen > std::size_t(kTargetSide)) fuzz::PropertyBroken("a row of the part was handed on twice");
    return 0;
}
