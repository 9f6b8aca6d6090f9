#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "settings/Settings.h"

namespace settings {

// The field that holds a setting: an integer, one half of a hot key (the file's integer cut
// to 16 bits) or a string. A key the file lacks takes the field's default, its initial value
// in Settings.
using Field = std::variant<int Settings::*, std::uint16_t Settings::*, std::string Settings::*>;

// Which operation writes a setting when it changes. The options sheet's OK writes every key it
// edits, changed or not; a folder registration writes the folder and its choices; the others
// write one key each (SettingsFile::WriteOne).
enum WrittenBy : unsigned {
    kWrittenAlone = 0,
    kWrittenByOptionsSheet = 1u << 0,
    kWrittenByRegistration = 1u << 1,
};

// One key of Tavolin.ini: its section, its name as stored (the hot keys' ID names end in a
// blank), the field that holds it, and who writes it.
struct SettingKey {
    const char* section;
    const char* key;
    Field field;
    unsigned writtenBy;
};

inline constexpr const char* kMain = "MAIN";
inline constexpr const char* kOption = "OPTION";
inline constexpr const char* kFileType = "FILETYPE";

// The key of the file type at `type` in kFileTypes.
constexpr SettingKey FileTypeKey(int type) {
    return {kFileType, kFileTypes[type].key, kFileTypeFields[type], kWrittenByOptionsSheet | kWrittenByRegistration};
}

// Every key, in the order writes go through the file. A write of several keys is one replace of
// the file, the keys in this order: that decides where a missing key or section is added
// (OPTION before FILETYPE for the sheet; WallDir, SUBFOLDER, then FILETYPE for a registration).
inline constexpr SettingKey kSettingKeys[] = {
    {kOption, "WatchDir", &Settings::WatchDir, kWrittenByOptionsSheet},
    {kOption, "RenewListOnStart", &Settings::RenewListOnStart, kWrittenByOptionsSheet},
    {kOption, "AddlistStyle", &Settings::AddlistStyle, kWrittenByOptionsSheet},
    {kOption, "ReShuffle", &Settings::ReShuffle, kWrittenByOptionsSheet},
    {kOption, "ChangeOnStart", &Settings::ChangeOnStart, kWrittenByOptionsSheet},
    {kOption, "CancelOrder", &Settings::CancelOrder, kWrittenByOptionsSheet},
    {kOption, "DoConvert", &Settings::DoConvert, kWrittenByOptionsSheet},
    {kOption, "FitToLarger", &Settings::FitToLarger, kWrittenByOptionsSheet},
    {kOption, "FitToSmaller", &Settings::FitToSmaller, kWrittenByOptionsSheet},
    {kOption, "AutoScroll", &Settings::AutoScroll, kWrittenByOptionsSheet},
    {kOption, "Style", &Settings::Style, kWrittenByOptionsSheet},
    {kOption, "CancelRate", &Settings::CancelRate, kWrittenByOptionsSheet},
    {kOption, "ToTaskTray", &Settings::ToTaskTray, kWrittenByOptionsSheet},
    {kOption, "HotKey1 Mod", &Settings::HotKey1Mod, kWrittenByOptionsSheet},
    {kOption, "HotKey1 ID ", &Settings::HotKey1ID, kWrittenByOptionsSheet},
    {kOption, "HotKey2 Mod", &Settings::HotKey2Mod, kWrittenByOptionsSheet},
    {kOption, "HotKey2 ID ", &Settings::HotKey2ID, kWrittenByOptionsSheet},
    {kOption, "HotKey3 Mod", &Settings::HotKey3Mod, kWrittenByOptionsSheet},
    {kOption, "HotKey3 ID ", &Settings::HotKey3ID, kWrittenByOptionsSheet},
    {kOption, "HotKey4 Mod", &Settings::HotKey4Mod, kWrittenByOptionsSheet},
    {kOption, "HotKey4 ID ", &Settings::HotKey4ID, kWrittenByOptionsSheet},
    {kOption, "HotKey5 Mod", &Settings::HotKey5Mod, kWrittenByOptionsSheet},
    {kOption, "HotKey5 ID ", &Settings::HotKey5ID, kWrittenByOptionsSheet},
    {kMain, "WallDir", &Settings::WallDir, kWrittenByRegistration},
    {kMain, "SUBFOLDER", &Settings::SUBFOLDER, kWrittenByRegistration},
    FileTypeKey(0),  // BMP
    FileTypeKey(1),  // JPG
    FileTypeKey(2),  // JPEG
    FileTypeKey(3),  // GIF
    FileTypeKey(4),  // PNG
    FileTypeKey(5),  // HTML
    FileTypeKey(6),  // HTM
    {kMain, "interval", &Settings::interval, kWrittenAlone},
    {kMain, "wallNum", &Settings::wallNum, kWrittenAlone},
    {kMain, "wallSum", &Settings::wallSum, kWrittenAlone},
};

// Copies into `to` the settings `writer` writes, as `from` holds them: what the options sheet
// edited, and nothing the program changed meanwhile (the current index, the count).
void CopyWrittenBy(WrittenBy writer, const Settings& from, Settings& to);

}  // namespace settings
