#pragma once

#include <string>

#include "platform/Desktop.h"

namespace desktops {

// `text` (UTF-8) as a JavaScript string literal in single quotes that holds only printable
// ASCII: quotes, backslashes, '<' and '>' (so "</script>" stays inert), control characters,
// the line separators U+2028/U+2029 and every other non-ASCII character are written as \uXXXX
// escapes. Bytes that are not UTF-8 become U+FFFD.
std::string JavaScriptStringLiteral(const std::string& text);

// The Plasma shell script that sets the picture file (as a file:// URL) with the placement on
// every desktop, through the image wallpaper plugin. An empty path switches every desktop to
// the plain colour plugin in black instead.
std::string PlasmaWallpaperScript(const std::string& path, platform::Placement placement);

// The script that empties the picture of every desktop that shows one through the image
// plugin. Plasma does not load a picture again whose URL did not change; a file rewritten
// under the same name is shown by this script followed by PlasmaWallpaperScript.
std::string PlasmaForgetPictureScript();

}  // namespace desktops
