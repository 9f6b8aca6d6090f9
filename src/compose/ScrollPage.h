#pragma once

#include <optional>
#include <string>

#include "compose/Geometry.h"

namespace compose {

// The page that scrolls an image larger than the desktop across it: its whole text, lines
// ending in CR LF, or nothing when the image exceeds the desktop in neither direction.
// Wider and taller: the view travels round the image's border; only wider: sideways and
// back; only taller: down and up.
std::optional<std::string> ScrollPageText(Size image, Size desktop, const std::string& imagePath);

// The image path made safe for the page's background attribute: as a URL, '%', '#' and '?'
// are percent-encoded so every file name still resolves, and so are control characters and
// blanks at the end, which browsers drop from a URL; then '&', '"', '<' and '>' become
// character references so no file name can add markup or script. Other bytes stay as they are.
std::string PageImageReference(const std::string& imagePath);

}  // namespace compose
