#include "compose/Placement.h"

namespace compose {

namespace {
// Wide enough for 100 × width × height of any two int sides.
using Wide = __int128;
}  // namespace

// Compared in integers: 100·w·h against rate·W·H. In floating point an area of exactly the
// rate (704 × 1024 on 1280 × 1024 at 55 %) comes out a hair above it and would be centred.
bool AreaExceedsRate(Size image, Size desktop, int ratePercent) {
    Wide desktopArea = static_cast<Wide>(desktop.width) * desktop.height;
    if (desktopArea <= 0) return 0 > ratePercent;  // nothing to compare with: the area counts as 0 %
    Wide imageArea = static_cast<Wide>(image.width) * image.height;
    return 100 * imageArea > static_cast<Wide>(ratePercent) * desktopArea;
}

platform::Placement ChoosePlacement(int style, int cancelOrder, int cancelRate, Size image, Size desktop) {
    if (style != 1) return platform::Placement::Centered;
    if (cancelOrder == 0) return platform::Placement::Tiled;
    return AreaExceedsRate(image, desktop, cancelRate) ? platform::Placement::Centered : platform::Placement::Tiled;
}

}  // namespace compose
