// The settings the main window keeps in Tavolin.ini: each one named once, with the section
// and key it is stored under, its default and the member that holds it. The table drives both
// the reading at start and the writing of the options when the options sheet ends with OK.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/CWallpaperApp.h"
#include "mainwnd/CWallpaperDlg.h"
#include "ui/ThreadCheck.h"

namespace {

struct Setting {
    const char* section;
    const char* key;  // as stored: the ID keys of the hot keys end in a blank
    int defaultValue;
    // Exactly one of the two members is set: hot keys are 16-bit, the rest 32-bit.
    int CWallpaperDlg::*member;
    std::uint16_t CWallpaperDlg::*hotKeyMember;
    // The place in the options' write order, from 1; 0 for settings the options do not hold.
    int writeOrder;
};

constexpr Setting Int(const char* section, const char* key, int defaultValue, int CWallpaperDlg::*member,
                      int writeOrder) {
    return {section, key, defaultValue, member, nullptr, writeOrder};
}

constexpr Setting HotKey(const char* key, std::uint16_t CWallpaperDlg::*member, int writeOrder) {
    return {"OPTION", key, 0, nullptr, member, writeOrder};
}

// In the order the main window reads them at start.
constexpr Setting kSettings[] = {
    Int("OPTION", "WatchDir", 1, &CWallpaperDlg::WatchDir, 1),
    Int("OPTION", "RenewListOnStart", 0, &CWallpaperDlg::RenewListOnStart, 2),
    Int("OPTION", "AddlistStyle", 1, &CWallpaperDlg::AddlistStyle, 3),
    Int("OPTION", "ReShuffle", 0, &CWallpaperDlg::ReShuffle, 4),
    Int("OPTION", "ChangeOnStart", 0, &CWallpaperDlg::ChangeOnStart, 5),
    Int("OPTION", "CancelOrder", 0, &CWallpaperDlg::CancelOrder, 13),
    Int("OPTION", "DoConvert", 1, &CWallpaperDlg::DoConvert, 14),
    Int("OPTION", "FitToLarger", 1, &CWallpaperDlg::FitToLarger, 15),
    Int("OPTION", "FitToSmaller", 1, &CWallpaperDlg::FitToSmaller, 16),
    Int("OPTION", "AutoScroll", 1, &CWallpaperDlg::AutoScroll, 17),
    Int("OPTION", "Style", 1, &CWallpaperDlg::Style, 18),
    Int("OPTION", "CancelRate", 75, &CWallpaperDlg::CancelRate, 19),
    Int("OPTION", "ToTaskTray", 0, &CWallpaperDlg::ToTaskTray, 20),
    HotKey("HotKey1 Mod", &CWallpaperDlg::HotKey1Mod, 21),
    HotKey("HotKey1 ID ", &CWallpaperDlg::HotKey1ID, 22),
    HotKey("HotKey2 Mod", &CWallpaperDlg::HotKey2Mod, 23),
    HotKey("HotKey2 ID ", &CWallpaperDlg::HotKey2ID, 24),
    HotKey("HotKey3 Mod", &CWallpaperDlg::HotKey3Mod, 25),
    HotKey("HotKey3 ID ", &CWallpaperDlg::HotKey3ID, 26),
    HotKey("HotKey4 Mod", &CWallpaperDlg::HotKey4Mod, 27),
    HotKey("HotKey4 ID ", &CWallpaperDlg::HotKey4ID, 28),
    HotKey("HotKey5 Mod", &CWallpaperDlg::HotKey5Mod, 29),
    HotKey("HotKey5 ID ", &CWallpaperDlg::HotKey5ID, 30),
    Int("FILETYPE", "BMP", 1, &CWallpaperDlg::BMP, 6),
    Int("FILETYPE", "JPG", 1, &CWallpaperDlg::JPG, 7),
    Int("FILETYPE", "JPEG", 1, &CWallpaperDlg::JPEG, 8),
    Int("FILETYPE", "GIF", 1, &CWallpaperDlg::GIF, 9),
    Int("FILETYPE", "PNG", 1, &CWallpaperDlg::PNG, 10),
    Int("FILETYPE", "HTML", 0, &CWallpaperDlg::HTML, 11),
    Int("FILETYPE", "HTM", 0, &CWallpaperDlg::HTM, 12),
    Int("MAIN", "SUBFOLDER", 1, &CWallpaperDlg::SUBFOLDER, 0),
};

}  // namespace

// Values are taken as the file holds them; only the hot keys are cut to their 16 bits.
void CWallpaperDlg::ReadSettings() {
    ui::CheckUiThread();
    for (const Setting& setting : kSettings) {
        const int value = m_app.GetProfileInt(setting.section, setting.key, setting.defaultValue);
        if (setting.member != nullptr) {
            this->*setting.member = value;
        } else {
            this->*setting.hotKeyMember = static_cast<std::uint16_t>(value);
        }
    }
}

// All thirty values, changed or not, in one replace of the file.
base::Status CWallpaperDlg::WriteOptionSettings() {
    std::vector<const Setting*> written;
    for (const Setting& setting : kSettings) {
        if (setting.writeOrder != 0) written.push_back(&setting);
    }
    std::sort(written.begin(), written.end(),
              [](const Setting* a, const Setting* b) { return a->writeOrder < b->writeOrder; });
    std::vector<base::IniFile::IntEntry> entries;
    for (const Setting* setting : written) {
        const int value = setting->member != nullptr ? this->*setting->member : this->*setting->hotKeyMember;
        entries.push_back({setting->section, setting->key, value});
    }
    return m_app.WriteProfileInts(entries);
}
