#pragma once

#include <string_view>

namespace wallist {

// Which extensions count as wallpapers: the FILETYPE settings as the program holds them.
struct FileTypes {
    int bmp = 1;
    int jpg = 1;
    int jpeg = 1;
    int png = 1;
    int gif = 1;
    int htm = 0;
    int html = 0;
};

// Whether the path names a wallpaper by its extension: the last dot of the file name and what
// follows, compared without regard to ASCII case. The picture types and ".htm" count when
// their setting is 1, ".html" when it is not 0. Only the name is looked at.
bool IsWallpaperName(std::string_view path, const FileTypes& types);

}  // namespace wallist
