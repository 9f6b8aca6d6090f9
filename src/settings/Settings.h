#pragma once

#include <cstdint>
#include <string>

#include "settings/FileTypes.h"
#include "settings/HotKeyValue.h"

namespace settings {

// Every setting Tavolin.ini holds, as one value: each field named after its key, with its
// default as its initial value (WallDir is the folder the window shows, m_strWallDir; interval
// becomes the rotation's m_nInterval and wallNum the list's m_nCurrent at start). The table in
// SettingsTable.h says where each is stored; SettingsFile reads them all at once and writes
// them through the table. Values are held as the file gives them, without a range test; the
// dialogs that edit them keep their ranges. Hot key values are cut to their 16 bits.
struct Settings {
    // Section MAIN.
    std::string WallDir = "Default";  // "Default": no folder was ever chosen
    int SUBFOLDER = 1;
    int interval = 0;
    int wallNum = 0;
    int wallSum = 0;  // written for whoever reads the file; the count always comes from the list

    // Section OPTION.
    int WatchDir = 1;
    int RenewListOnStart = 0;
    int AddlistStyle = 1;
    int ReShuffle = 0;
    int ChangeOnStart = 0;
    int CancelOrder = 0;
    int DoConvert = 1;
    int FitToLarger = 1;
    int FitToSmaller = 1;
    int AutoScroll = 1;
    int Style = 1;
    int CancelRate = 75;
    int ToTaskTray = 0;
    std::uint16_t HotKey1Mod = 0;
    std::uint16_t HotKey1ID = 0;
    std::uint16_t HotKey2Mod = 0;
    std::uint16_t HotKey2ID = 0;
    std::uint16_t HotKey3Mod = 0;
    std::uint16_t HotKey3ID = 0;
    std::uint16_t HotKey4Mod = 0;
    std::uint16_t HotKey4ID = 0;
    std::uint16_t HotKey5Mod = 0;
    std::uint16_t HotKey5ID = 0;

    // Section FILETYPE.
    int BMP = 1;
    int JPG = 1;
    int JPEG = 1;
    int GIF = 1;
    int PNG = 1;
    int HTML = 0;
    int HTM = 0;

    // The FILETYPE values in the order of kFileTypes, and the five hot keys, hot key 1 first.
    FileTypes EnabledFileTypes() const;
    void SetFileTypes(const FileTypes& values);
    HotKeyValues HotKeys() const;
    void SetHotKeys(const HotKeyValues& values);

    friend bool operator==(const Settings&, const Settings&) = default;
};

// Where the FILETYPE values are held, in the order of kFileTypes.
inline constexpr int Settings::*kFileTypeFields[kFileTypeCount] = {
    &Settings::BMP, &Settings::JPG, &Settings::JPEG, &Settings::GIF, &Settings::PNG, &Settings::HTML, &Settings::HTM,
};

// Where each hot key is held: its modifiers and its key, hot key 1 first.
struct HotKeyFields {
    std::uint16_t Settings::*mod;
    std::uint16_t Settings::*key;
};
inline constexpr HotKeyFields kHotKeyFields[kHotKeyCount] = {
    {&Settings::HotKey1Mod, &Settings::HotKey1ID}, {&Settings::HotKey2Mod, &Settings::HotKey2ID},
    {&Settings::HotKey3Mod, &Settings::HotKey3ID}, {&Settings::HotKey4Mod, &Settings::HotKey4ID},
    {&Settings::HotKey5Mod, &Settings::HotKey5ID},
};

}  // namespace settings
