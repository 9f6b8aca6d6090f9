#pragma once

#include <ostream>

#include "platform/Desktop.h"
#include "platform/ImageLibrary.h"
#include "platform/headless/RecordingDesktop.h"

// Readable failure messages for the values tests compare most.
namespace platform {
inline void PrintTo(const ImageSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }
inline void PrintTo(Placement placement, std::ostream* out) {
    *out << (placement == Placement::Centered ? "centred" : "tiled");
}
}  // namespace platform

namespace headless {
inline void PrintTo(const RecordingDesktop::Call& call, std::ostream* out) {
    *out << "{\"" << call.path << "\", ";
    platform::PrintTo(call.placement, out);
    *out << "}";
}
}  // namespace headless
