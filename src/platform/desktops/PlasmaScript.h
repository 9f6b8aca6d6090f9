#pragma once

#include <string>
#include <vector>

#include "base/Result.h"
#include "platform/Desktop.h"

namespace desktops {

// `text` (UTF-8) as a JavaScript string literal in single quotes that holds only printable
// ASCII: quotes, backslashes, '<' and '>' (so "</script>" stays inert), control characters,
// the line separators U+2028/U+2029 and every other non-ASCII character are written as \uXXXX
// escapes. Bytes that are not UTF-8 become U+FFFD.
std::string JavaScriptStringLiteral(const std::string& text);

// What every desktop is to show: the wallpaper plugin and its settings. A picture goes to the
// image plugin (its file:// URL as Image, the placement as FillMode), a page to our page plugin
// (its URL as Page), and no wallpaper to the plain colour plugin in black.
struct PlasmaWallpaper {
    std::string plugin;
    std::string key;    // the setting that names the file (Image, Page) or the colour
    std::string value;
    int fillMode = -1;  // the image plugin's placement; -1 for the other plugins
};
PlasmaWallpaper PlasmaWallpaperFor(const std::string& path, platform::Placement placement);

// The Plasma shell script that shows the wallpaper on every desktop.
std::string PlasmaWallpaperScript(const PlasmaWallpaper& wallpaper);
std::string PlasmaWallpaperScript(const std::string& path, platform::Placement placement);

// The wallpaper for the screen whose top left corner stands at (x, y), in the desktop's pixels.
struct PlasmaScreenWallpaper {
    int x = 0;
    int y = 0;
    PlasmaWallpaper wallpaper;
};

// The script that shows on each desktop the wallpaper of its screen, found by the corner of the
// screen's geometry; a desktop on a screen none names (or on none) shows the first, the
// primary monitor's.
std::string PlasmaScreenWallpapersScript(const std::vector<PlasmaScreenWallpaper>& wallpapers);

// The script that empties the file of every desktop that shows one through the image or the
// page plugin. Plasma does not load a file again whose URL did not change; a file rewritten
// under the same name is shown by this script followed by PlasmaWallpaperScript.
std::string PlasmaForgetFileScript();

// The script that prints what every desktop keeps: one line each, its screen's corner ("x,y",
// empty for a desktop on no screen), plugin, Image, FillMode and Page separated by tabs.
std::string PlasmaReadBackScript();

// Whether what the read-back script printed is the wallpaper on every desktop; if not, what
// Plasma kept instead.
base::Status CheckPlasmaReadBack(const std::string& printed, const PlasmaWallpaper& wanted);
// The same for a wallpaper per screen: each desktop must keep its screen's.
base::Status CheckPlasmaReadBack(const std::string& printed, const std::vector<PlasmaScreenWallpaper>& wanted);

}  // namespace desktops
