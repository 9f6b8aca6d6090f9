#pragma once

#include <string>

#include "base/Result.h"
#include "platform/Picture.h"

namespace platform {

// Reading and converting images (bmp, jpg/jpeg, gif, png). Measuring reads only the file's
// header; a file that is not a readable image measures 0 x 0. Converting decodes, scales into
// exactly width x height and saves a 32-bit-per-pixel BMP, in memory bounded by the target's
// size whatever the source's; it refuses only targets too large to hold, and gives back the
// pixels it wrote, for a desktop that paints them itself. A failed conversion leaves the target
// as it was and says why in words the program can show beside the path. Decoding a part gives
// the part of a picture a desktop shows at the picture's own size, in memory bounded by the
// part. Thread-safe.
class ImageLibrary {
public:
    virtual ~ImageLibrary() = default;
    virtual ImageSize Measure(const std::string& path) = 0;
    virtual base::Result<ConvertedPicture> ConvertToBmp(const std::string& source, int width, int height,
                                                        const std::string& target) = 0;
    // The part `choose` picks once the size is known (clipped to the picture). `ready`, when
    // given, sees each of the part's rows once, in bands, while the rest still decodes; the
    // part is then not kept. A file that cannot be opened or decoded is an error with the
    // reason in words; after an error the rows seen are no picture to show.
    virtual base::Result<DecodedPart> DecodePart(const std::string& path, const ChoosePart& choose,
                                                 const PartRowsReady& ready) = 0;
};

}  // namespace platform
