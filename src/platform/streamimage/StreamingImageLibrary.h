#pragma once

#include <memory>
#include <string>

#include "platform/ImageLibrary.h"
#include "platform/streamimage/PixelBufferPool.h"

namespace streamimage {

// The image library on the formats' own decoders (libjpeg-turbo, libpng, giflib, and our BMP
// reader), streamed row by row into an area-averaging scaler, so converting needs memory for
// the target picture and a few rows, whatever the source's size. JPEGs are also shrunk by
// eighths while they decode. Measuring reads only the file's header. The target's pixel
// memory is kept between conversions (see PixelBufferPool): the picture a conversion gives
// back holds its block until the holder lets it go. Any thread may use one object.
class StreamingImageLibrary : public platform::ImageLibrary {
public:
    platform::ImageSize Measure(const std::string& path) override;
    // Refuses targets whose pixels would exceed kMemoryLimitBytes, sources longer than
    // kMaxSourceSide on a side or with more than kMaxSourcePixels to decode, and progressive
    // JPEGs whose coefficients would exceed kMemoryLimitBytes.
    base::Result<platform::ConvertedPicture> ConvertToBmp(const std::string& source, int width, int height,
                                                          const std::string& target) override;
    // See DecodeVisiblePart.
    base::Result<platform::DecodedPart> DecodePart(const std::string& path, const platform::ChoosePart& choose,
                                                   const platform::PartRowsReady& ready) override;

private:
    std::shared_ptr<PixelBufferPool> m_buffers = PixelBufferPool::Make();
};

}  // namespace streamimage
