#pragma once

#include <string_view>

namespace page {

// The page program tells its owner on its standard output, in one line, where its window
// stands once it has found its place among the screen's windows, or that it could not.
inline constexpr std::string_view kPlacedAboveDesktopWindow = "placed above the desktop window";
inline constexpr std::string_view kPlacedAtBottom = "placed at the bottom";
inline constexpr std::string_view kNotPlaced = "not placed: ";  // then the reason

}  // namespace page
