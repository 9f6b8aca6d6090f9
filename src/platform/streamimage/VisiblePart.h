#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Result.h"
#include "platform/Picture.h"

namespace streamimage {

using platform::DecodedPart;
using platform::PartOfPicture;
using platform::PartRowsReady;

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
