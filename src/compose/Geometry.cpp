#include "compose/Geometry.h"

#include <algorithm>

namespace compose {

namespace {
int ScaledSide(int side, double factor) {
    double scaled = static_cast<double>(side) * factor;
    // The clamp keeps absurd factors from overflowing int; real images never come near.
    return static_cast<int>(std::clamp(scaled, 1.0, 2147483647.0));
}

double WidthFactor(Size image, Size desktop) {
    return static_cast<double>(desktop.width) / static_cast<double>(image.width);
}
double HeightFactor(Size image, Size desktop) {
    return static_cast<double>(desktop.height) / static_cast<double>(image.height);
}
}  // namespace

Size ScaledSize(Size image, double factor) { return {ScaledSide(image.width, factor), ScaledSide(image.height, factor)}; }

Size ShrinkToFitSize(Size image, Size desktop) {
    double fx = WidthFactor(image, desktop);
    double fy = HeightFactor(image, desktop);
    return ScaledSize(image, fx < fy ? fx : fy);
}

Size FitOneSideSize(Size image, Size desktop) {
    double fx = WidthFactor(image, desktop);
    double fy = HeightFactor(image, desktop);
    return ScaledSize(image, fx < fy ? fy : fx);
}

}  // namespace compose
