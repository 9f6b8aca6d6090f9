#pragma once

#include <array>
#include <string_view>

namespace wallist {

// Which values of a type's setting let its files into the list. A settings file edited by hand
// may hold any number: ".html" counts for every value but 0, the other types only for 1.
enum class EnabledWhen { One, NotZero };

// A file type a wallpaper may have: its key in the FILETYPE section of Tavolin.ini, the
// extension it admits (dot included, compared without regard to ASCII case), the value a
// missing key stands for, and which values enable it.
struct FileType {
    const char* key;
    const char* extension;
    int defaultValue;
    EnabledWhen enabledWhen;
};

inline constexpr int kFileTypeCount = 7;

// Every file type, in the order Tavolin.ini holds them and their check boxes stand (ids 1025 to
// 1031 in the picker and on the options page).
inline constexpr std::array<FileType, kFileTypeCount> kFileTypes{{
    {"BMP", ".bmp", 1, EnabledWhen::One},
    {"JPG", ".jpg", 1, EnabledWhen::One},
    {"JPEG", ".jpeg", 1, EnabledWhen::One},
    {"GIF", ".gif", 1, EnabledWhen::One},
    {"PNG", ".png", 1, EnabledWhen::One},
    {"HTML", ".html", 0, EnabledWhen::NotZero},
    {"HTM", ".htm", 0, EnabledWhen::One},
}};

// The values of the FILETYPE settings, in the order of kFileTypes.
using FileTypes = std::array<int, kFileTypeCount>;

inline constexpr FileTypes kDefaultFileTypes = [] {
    FileTypes values{};
    for (int i = 0; i < kFileTypeCount; ++i) values[i] = kFileTypes[i].defaultValue;
    return values;
}();

// The place of the type stored under `key` in kFileTypes; kFileTypeCount for no such type.
constexpr int FileTypeIndex(std::string_view key) {
    for (int i = 0; i < kFileTypeCount; ++i) {
        if (key == kFileTypes[i].key) return i;
    }
    return kFileTypeCount;
}

// Whether the path names a wallpaper by its extension: the last dot of the file name and what
// follows, one of the enabled types' extensions. Only the name is looked at.
bool IsWallpaperName(std::string_view path, const FileTypes& types);

}  // namespace wallist
