#include <cstdint>

#include "app/CWallpaperApp.h"
#include "mainwnd/CWallpaperDlg.h"

namespace {

struct IntSetting {
    const char* section;
    const char* key;
    int defaultValue;
    int CWallpaperDlg::*member;
};

struct HotKeySetting {
    const char* key;
    std::uint16_t CWallpaperDlg::*member;
};

// The order in which the main window reads its settings at start.
const IntSetting kOptionSettings[] = {
    {"OPTION", "WatchDir", 1, &CWallpaperDlg::WatchDir},
    {"OPTION", "RenewListOnStart", 0, &CWallpaperDlg::RenewListOnStart},
    {"OPTION", "AddlistStyle", 1, &CWallpaperDlg::AddlistStyle},
    {"OPTION", "ReShuffle", 0, &CWallpaperDlg::ReShuffle},
    {"OPTION", "ChangeOnStart", 0, &CWallpaperDlg::ChangeOnStart},
    {"OPTION", "CancelOrder", 0, &CWallpaperDlg::CancelOrder},
    {"OPTION", "DoConvert", 1, &CWallpaperDlg::DoConvert},
    {"OPTION", "FitToLarger", 1, &CWallpaperDlg::FitToLarger},
    {"OPTION", "FitToSmaller", 1, &CWallpaperDlg::FitToSmaller},
    {"OPTION", "AutoScroll", 1, &CWallpaperDlg::AutoScroll},
    {"OPTION", "Style", 1, &CWallpaperDlg::Style},
    {"OPTION", "CancelRate", 75, &CWallpaperDlg::CancelRate},
    {"OPTION", "ToTaskTray", 0, &CWallpaperDlg::ToTaskTray},
};

// The ID keys end in a blank: that is how the settings file has always spelt them.
const HotKeySetting kHotKeySettings[] = {
    {"HotKey1 Mod", &CWallpaperDlg::HotKey1Mod}, {"HotKey1 ID ", &CWallpaperDlg::HotKey1ID},
    {"HotKey2 Mod", &CWallpaperDlg::HotKey2Mod}, {"HotKey2 ID ", &CWallpaperDlg::HotKey2ID},
    {"HotKey3 Mod", &CWallpaperDlg::HotKey3Mod}, {"HotKey3 ID ", &CWallpaperDlg::HotKey3ID},
    {"HotKey4 Mod", &CWallpaperDlg::HotKey4Mod}, {"HotKey4 ID ", &CWallpaperDlg::HotKey4ID},
    {"HotKey5 Mod", &CWallpaperDlg::HotKey5Mod}, {"HotKey5 ID ", &CWallpaperDlg::HotKey5ID},
};

const IntSetting kFileTypeSettings[] = {
    {"FILETYPE", "BMP", 1, &CWallpaperDlg::BMP},   {"FILETYPE", "JPG", 1, &CWallpaperDlg::JPG},
    {"FILETYPE", "JPEG", 1, &CWallpaperDlg::JPEG}, {"FILETYPE", "GIF", 1, &CWallpaperDlg::GIF},
    {"FILETYPE", "PNG", 1, &CWallpaperDlg::PNG},   {"FILETYPE", "HTML", 0, &CWallpaperDlg::HTML},
    {"FILETYPE", "HTM", 0, &CWallpaperDlg::HTM},
};

}  // namespace

// Values are taken as the file holds them; only the hot keys are cut to their 16 bits.
void CWallpaperDlg::ReadSettings() {
    for (const IntSetting& setting : kOptionSettings) {
        this->*setting.member = m_app.GetProfileInt(setting.section, setting.key, setting.defaultValue);
    }
    for (const HotKeySetting& setting : kHotKeySettings) {
        this->*setting.member = static_cast<std::uint16_t>(m_app.GetProfileInt("OPTION", setting.key, 0));
    }
    for (const IntSetting& setting : kFileTypeSettings) {
        this->*setting.member = m_app.GetProfileInt(setting.section, setting.key, setting.defaultValue);
    }
    SUBFOLDER = m_app.GetProfileInt("MAIN", "SUBFOLDER", 1);
}
