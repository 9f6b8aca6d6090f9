#pragma once

#include <optional>
#include <string>

namespace page {

// True for a file the desktop shows as a live page: a name ending in .html or .htm, in any
// case. Everything else is a picture for the wrapped desktop.
bool IsPagePath(const std::string& path);

// The picture a page shows as its background: the value of the first `background` attribute
// of a <body> tag, with character references and percent escapes undone, a file: URL made a
// path and a relative reference taken from the page's folder. None when the page names no
// background, or one that is not a local file.
std::optional<std::string> PageBackgroundImage(const std::string& pageText,
                                               const std::string& pageFolder);

}  // namespace page
