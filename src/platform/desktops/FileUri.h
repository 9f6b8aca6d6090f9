#pragma once

#include <string>

namespace desktops {

// The file:// URI of an absolute path. Every byte but the unreserved ones (letters, digits,
// - . _ ~) and the slash is percent-encoded, so a name holding '#', '?', '%', blanks or
// non-ASCII bytes (Japanese names, or bytes that are not UTF-8 at all) names the same file
// when the desktop decodes it.
std::string FileUri(const std::string& path);

}  // namespace desktops
