#pragma once

#include <string_view>

#include "settings/FileTypes.h"

namespace wallist {

// Whether the path names a wallpaper by its extension: the last dot of the file name and what
// follows, one of the enabled types' extensions. Only the name is looked at.
bool IsWallpaperFile(std::string_view path, const settings::FileTypes& types);

}  // namespace wallist
