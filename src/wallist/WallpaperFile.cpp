/*
 * Decides by extension alone whether a path is a wallpaper. It takes the file name after the last
 * '/' and compares everything from its last dot on, ignoring ASCII case, with each type in
 * settings::kFileTypes that is switched on in `types`.
 */
#include "wallist/WallpaperFile.h"

#include "base/Collation.h"

namespace wallist {

bool IsWallpaperFile(std::string_view path, const settings::FileTypes& types) {
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view extension = name.substr(dot);
    for (int i = 0; i < settings::kFileTypeCount; ++i) {
        const settings::FileType& type = settings::kFileTypes[i];
        // Types marked EnabledWhen::One are on only for the value 1; all other types are on for
        // any nonzero value.
        const bool enabled = type.enabledWhen == settings::EnabledWhen::One ? types[i] == 1 : types[i] != 0;
        if (enabled && base::EqualsIgnoreAsciiCase(extension, type.extension)) return true;
    }
    return false;
}

}  // namespace wallist
