#pragma once

#include <string>
#include <vector>

#include "base/Result.h"

namespace platform {

struct ImageSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

// Reading and converting images (bmp, jpg/jpeg, gif, png). Measuring reads only the file's
// header; a file that is not a readable image measures 0 x 0. Converting decodes, scales into
// exactly width x height and saves a 32-bit-per-pixel BMP, in memory bounded by the target's
// size whatever the source's; it refuses only targets too large to hold. A failed conversion
// leaves the target as it was and says why in words the program can show beside the path.
// Thread-safe.
class ImageLibrary {
public:
    virtual ~ImageLibrary() = default;
    virtual ImageSize Measure(const std::string& path) = 0;
    // The MIME types of the formats the library can write, in its own order.
    virtual std::vector<std::string> EncoderMimeTypes() = 0;
    virtual base::Status ConvertToBmp(const std::string& source, int width, int height,
                                      const std::string& target) = 0;
};

}  // namespace platform
