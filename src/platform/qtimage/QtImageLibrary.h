#pragma once

#include <string>
#include <vector>

#include "platform/ImageLibrary.h"

namespace qtimage {

// The image library on Qt's image readers (bmp, jpeg, gif, png and whatever else the installed
// plugins read). Holds no state, so one object serves every thread at once. Needs no
// QGuiApplication or QCoreApplication; see ImageFile for the process-wide allocation limit it
// sets on first use.
class QtImageLibrary : public platform::ImageLibrary {
public:
    platform::ImageSize Measure(const std::string& path) override;
    std::vector<std::string> EncoderMimeTypes() override;
    // A JPEG that shrinks is scaled while it decodes (DCT scaling) and then resized to the
    // exact size with an area-averaging filter; other formats decode whole first. Refuses a
    // picture whose decoded pixels, or the result's, would exceed kPixelLimitBytes.
    base::Status ConvertToBmp(const std::string& source, int width, int height,
                              const std::string& target) override;
};

}  // namespace qtimage
