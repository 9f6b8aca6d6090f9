#pragma once

namespace compose {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Exceeding is always strict: a side equal to the desktop's does not exceed it.
inline bool WiderThan(Size image, Size desktop) { return image.width > desktop.width; }
inline bool TallerThan(Size image, Size desktop) { return image.height > desktop.height; }
inline bool ExceedsBoth(Size image, Size desktop) { return WiderThan(image, desktop) && TallerThan(image, desktop); }
inline bool ExceedsEither(Size image, Size desktop) { return WiderThan(image, desktop) || TallerThan(image, desktop); }
inline bool ExceedsExactlyOne(Size image, Size desktop) {
    return WiderThan(image, desktop) != TallerThan(image, desktop);
}

// The size an image is scaled to: each side times the factor, truncated toward zero, so a
// side meant to match the desktop can come out a pixel short. Never below 1 pixel.
Size ScaledSize(Size image, double factor);
// Shrunk to fit wholly inside the desktop (the smaller of the two factors).
Size ShrinkToFitSize(Size image, Size desktop);
// Scaled to cover the desktop, one side matching it (the larger of the two factors).
Size FitOneSideSize(Size image, Size desktop);

}  // namespace compose
