#pragma once

#include "compose/Geometry.h"
#include "platform/Desktop.h"

namespace compose {

// How a file is placed on the desktop. Style 0 centres; Style 1 tiles, except that with
// CancelOrder set an image whose area is more than CancelRate percent of the desktop's is
// centred. Any other Style (only a hand-edited settings file holds one) centres.
platform::Placement ChoosePlacement(int style, int cancelOrder, int cancelRate, Size image, Size desktop);

// 100 times the image's area over the desktop's, the products taken exactly.
double AreaPercent(Size image, Size desktop);

}  // namespace compose
