#include "wallist/FileTypes.h"

#include "base/Collation.h"

namespace wallist {

// Checks a path's extension against the enabled file types, ignoring ASCII case.
bool IsWallpaperName(std::string_view path, const FileTypes& types) {
    // The name starts after the last '/', and the extension runs from the name's last dot:
    // "pics/a.b.JPG" gives ".JPG", which passes when the JPG value is 1, while "x.d/readme" has no
    // dot and fails.
    std::string_view name = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string_view extension = name.substr(dot);
    struct Row {
        const char* literal;
        bool enabled;
    };
    const Row rows[] = {
        {".bmp", types.bmp == 1}, {".jpg", types.jpg == 1}, {".jpeg", types.jpeg == 1}, {".png", types.png == 1},
        {".gif", types.gif == 1}, {".htm", types.htm == 1}, {".html", types.html != 0},
    };
    for (const Row& row : rows) {
        if (row.enabled && base::EqualsIgnoreAsciiCase(extension, row.literal)) return true;
    }
    return false;
}

}  // namespace wallist
