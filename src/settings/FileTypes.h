#pragma once

#include <array>
#include <string_view>

namespace settings {

// Which values of a type's setting let its files into the list. A settings file edited by hand
// may hold any number: ".html" counts for every value but 0, the other types only for 1.
enum class EnabledWhen { One, NotZero };

// A file type a wallpaper may have: its key in the FILETYPE section of Tavolin.ini, the
// extension it admits (dot included, compared without regard to ASCII case), and which values
// enable it.
struct FileType {
    const char* key;
    const char* extension;
    EnabledWhen enabledWhen;
};

inline constexpr int kFileTypeCount = 7;

// Every file type, in the order Tavolin.ini holds them and their check boxes stand (ids 1025 to
// 1031 in the picker and on the options page).
inline constexpr std::array<FileType, kFileTypeCount> kFileTypes{{
    {"BMP", ".bmp", EnabledWhen::One},
    {"JPG", ".jpg", EnabledWhen::One},
    {"JPEG", ".jpeg", EnabledWhen::One},
    {"GIF", ".gif", EnabledWhen::One},
    {"PNG", ".png", EnabledWhen::One},
    {"HTML", ".html", EnabledWhen::NotZero},
    {"HTM", ".htm", EnabledWhen::One},
}};

// The values of the FILETYPE settings, in the order of kFileTypes.
using FileTypes = std::array<int, kFileTypeCount>;

// The place of the type stored under `key` in kFileTypes; kFileTypeCount for no such type.
constexpr int FileTypeIndex(std::string_view key) {
    for (int i = 0; i < kFileTypeCount; ++i) {
        if (key == kFileTypes[i].key) return i;
    }
    return kFileTypeCount;
}

}  // namespace settings
