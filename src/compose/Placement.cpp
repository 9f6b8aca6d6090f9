#include "compose/Placement.h"

namespace compose {

double AreaPercent(Size image, Size desktop) {
    double imageArea = static_cast<double>(image.width) * static_cast<double>(image.height);
    double desktopArea = static_cast<double>(desktop.width) * static_cast<double>(desktop.height);
    if (desktopArea <= 0) return 0;
    return 100.0 * (imageArea / desktopArea);
}

platform::Placement ChoosePlacement(int style, int cancelOrder, int cancelRate, Size image, Size desktop) {
    if (style != 1) return platform::Placement::Centered;
    if (cancelOrder == 0) return platform::Placement::Tiled;
    return AreaPercent(image, desktop) > cancelRate ? platform::Placement::Centered : platform::Placement::Tiled;
}

}  // namespace compose
