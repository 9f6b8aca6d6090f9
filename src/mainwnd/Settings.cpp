// The settings the main window keeps in Tavolin.ini: each one named once, with the key it is
// stored under, its default and the member that holds it. The tables drive both the reading at
// start and the writing of the options when the options sheet ends with OK; the file types come
// from their own list (wallist/FileTypes.h), joined here to the members that hold them.

#include <cstdint>
#include <vector>

#include "app/CWallpaperApp.h"
#include "mainwnd/CWallpaperDlg.h"
#include "ui/ThreadCheck.h"

namespace {

constexpr const char* kOption = "OPTION";
constexpr const char* kFileType = "FILETYPE";

struct IntSetting {
    const char* key;
    int defaultValue;
    int CWallpaperDlg::*member;
};

// Section OPTION, in the order they are read at start and written by the options sheet.
constexpr IntSetting kOptionSettings[] = {
    {"WatchDir", 1, &CWallpaperDlg::WatchDir},
    {"RenewListOnStart", 0, &CWallpaperDlg::RenewListOnStart},
    {"AddlistStyle", 1, &CWallpaperDlg::AddlistStyle},
    {"ReShuffle", 0, &CWallpaperDlg::ReShuffle},
    {"ChangeOnStart", 0, &CWallpaperDlg::ChangeOnStart},
    {"CancelOrder", 0, &CWallpaperDlg::CancelOrder},
    {"DoConvert", 1, &CWallpaperDlg::DoConvert},
    {"FitToLarger", 1, &CWallpaperDlg::FitToLarger},
    {"FitToSmaller", 1, &CWallpaperDlg::FitToSmaller},
    {"AutoScroll", 1, &CWallpaperDlg::AutoScroll},
    {"Style", 1, &CWallpaperDlg::Style},
    {"CancelRate", 75, &CWallpaperDlg::CancelRate},
    {"ToTaskTray", 0, &CWallpaperDlg::ToTaskTray},
};

// The hot keys, also in section OPTION, default 0. The ID keys end in a blank as stored.
struct HotKeySetting {
    const char* modKey;
    const char* keyKey;
    std::uint16_t CWallpaperDlg::*mod;
    std::uint16_t CWallpaperDlg::*key;
};

constexpr HotKeySetting kHotKeySettings[res::kHotKeyCount] = {
    {"HotKey1 Mod", "HotKey1 ID ", &CWallpaperDlg::HotKey1Mod, &CWallpaperDlg::HotKey1ID},
    {"HotKey2 Mod", "HotKey2 ID ", &CWallpaperDlg::HotKey2Mod, &CWallpaperDlg::HotKey2ID},
    {"HotKey3 Mod", "HotKey3 ID ", &CWallpaperDlg::HotKey3Mod, &CWallpaperDlg::HotKey3ID},
    {"HotKey4 Mod", "HotKey4 ID ", &CWallpaperDlg::HotKey4Mod, &CWallpaperDlg::HotKey4ID},
    {"HotKey5 Mod", "HotKey5 ID ", &CWallpaperDlg::HotKey5Mod, &CWallpaperDlg::HotKey5ID},
};

// The members holding the FILETYPE settings, in the order of wallist::kFileTypes.
constexpr int CWallpaperDlg::*kFileTypeMembers[wallist::kFileTypeCount] = {
    &CWallpaperDlg::BMP, &CWallpaperDlg::JPG,  &CWallpaperDlg::JPEG, &CWallpaperDlg::GIF,
    &CWallpaperDlg::PNG, &CWallpaperDlg::HTML, &CWallpaperDlg::HTM,
};

}  // namespace

wallist::FileTypes CWallpaperDlg::EnabledFileTypes() const {
    wallist::FileTypes values{};
    for (int i = 0; i < wallist::kFileTypeCount; ++i) values[i] = this->*kFileTypeMembers[i];
    return values;
}

void CWallpaperDlg::SetFileTypes(const wallist::FileTypes& values) {
    for (int i = 0; i < wallist::kFileTypeCount; ++i) this->*kFileTypeMembers[i] = values[i];
}

HotKeyValues CWallpaperDlg::HotKeys() const {
    HotKeyValues values{};
    for (int i = 0; i < res::kHotKeyCount; ++i) values[i] = {this->*kHotKeySettings[i].mod, this->*kHotKeySettings[i].key};
    return values;
}

void CWallpaperDlg::SetHotKeys(const HotKeyValues& values) {
    for (int i = 0; i < res::kHotKeyCount; ++i) {
        this->*kHotKeySettings[i].mod = values[i].mod;
        this->*kHotKeySettings[i].key = values[i].key;
    }
}

// Values are taken as the file holds them; only the hot keys are cut to their 16 bits.
void CWallpaperDlg::ReadSettings() {
    ui::CheckUiThread();
    for (const IntSetting& setting : kOptionSettings) {
        this->*setting.member = m_app.GetProfileInt(kOption, setting.key, setting.defaultValue);
    }
    for (const HotKeySetting& setting : kHotKeySettings) {
        this->*setting.mod = static_cast<std::uint16_t>(m_app.GetProfileInt(kOption, setting.modKey, 0));
        this->*setting.key = static_cast<std::uint16_t>(m_app.GetProfileInt(kOption, setting.keyKey, 0));
    }
    for (int i = 0; i < wallist::kFileTypeCount; ++i) {
        const wallist::FileType& type = wallist::kFileTypes[i];
        this->*kFileTypeMembers[i] = m_app.GetProfileInt(kFileType, type.key, type.defaultValue);
    }
    SUBFOLDER = m_app.GetProfileInt("MAIN", "SUBFOLDER", 1);
}

// Each key on its own, as the registration stores its choices; a failed write leaves the
// value in memory for the run.
void CWallpaperDlg::WriteFileTypes() {
    for (int i = 0; i < wallist::kFileTypeCount; ++i) {
        m_app.WriteProfileInt(kFileType, wallist::kFileTypes[i].key, this->*kFileTypeMembers[i]);
    }
}

// All thirty values, changed or not, in one replace of the file. Within each section the keys
// keep the order above, and OPTION comes before FILETYPE: that is all that decides where a
// missing key or section is added.
base::Status CWallpaperDlg::WriteOptionSettings() {
    std::vector<base::IniFile::IntEntry> entries;
    for (const IntSetting& setting : kOptionSettings) entries.push_back({kOption, setting.key, this->*setting.member});
    for (const HotKeySetting& setting : kHotKeySettings) {
        entries.push_back({kOption, setting.modKey, this->*setting.mod});
        entries.push_back({kOption, setting.keyKey, this->*setting.key});
    }
    for (int i = 0; i < wallist::kFileTypeCount; ++i) {
        entries.push_back({kFileType, wallist::kFileTypes[i].key, this->*kFileTypeMembers[i]});
    }
    return m_app.WriteProfileInts(entries);
}
