#pragma once

#include "compose/Geometry.h"
#include "platform/Desktop.h"

namespace compose {

// How a file is placed on the desktop. Style 0 centres; Style 1 tiles, except that with
// CancelOrder set an image whose area is more than CancelRate percent of the desktop's is
// centred. Any other Style (only a hand-edited settings file holds one) centres.
platform::Placement ChoosePlacement(int style, int cancelOrder, int cancelRate, Size image, Size desktop);

// Whether the image's area is more than `ratePercent` percent of the desktop's, exactly.
bool AreaExceedsRate(Size image, Size desktop, int ratePercent);

}  // namespace compose
