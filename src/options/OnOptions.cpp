// The options sheet opened from the main window: the settings go into the pages, the hot
// keys are let go while the sheet is open, and OK takes every value over and stores it.

#include <string>

#include "app/CWallpaperApp.h"
#include "mainwnd/CWallpaperDlg.h"
#include "options/COption.h"
#include "options/HotKeyFlags.h"
#include "res/Resources.h"
#include "res/Texts.h"
#include "ui/HotKey.h"
#include "ui/MessageBox.h"
#include "ui/Messages.h"

namespace {

// Which page member holds a copy of which main window member while the sheet is open.
template <typename Page>
struct OptionLink {
    int CWallpaperDlg::*window;
    int Page::*page;
};

constexpr OptionLink<CPage1> kPage1Options[] = {
    {&CWallpaperDlg::WatchDir, &CPage1::WatchDir},
    {&CWallpaperDlg::RenewListOnStart, &CPage1::RenewListOnStart},
    {&CWallpaperDlg::AddlistStyle, &CPage1::AddlistStyle},
    {&CWallpaperDlg::ReShuffle, &CPage1::ReShuffle},
    {&CWallpaperDlg::ChangeOnStart, &CPage1::ChangeOnStart},
};

constexpr OptionLink<CPage2> kPage2Options[] = {
    {&CWallpaperDlg::CancelRate, &CPage2::CancelRate},     {&CWallpaperDlg::CancelOrder, &CPage2::CancelOrder},
    {&CWallpaperDlg::DoConvert, &CPage2::DoConvert},       {&CWallpaperDlg::FitToLarger, &CPage2::FitToLarger},
    {&CWallpaperDlg::FitToSmaller, &CPage2::FitToSmaller}, {&CWallpaperDlg::AutoScroll, &CPage2::AutoScroll},
    {&CWallpaperDlg::Style, &CPage2::Style},
};

constexpr OptionLink<CPage3> kPage3Options[] = {
    {&CWallpaperDlg::ToTaskTray, &CPage3::ToTaskTray},
};

enum class Copy { IntoPages, FromPages };

template <typename Page, size_t N>
void CopyOptions(CWallpaperDlg& window, Page& page, const OptionLink<Page> (&links)[N], Copy copy) {
    for (const OptionLink<Page>& link : links) {
        if (copy == Copy::IntoPages) {
            page.*link.page = window.*link.window;
        } else {
            window.*link.window = page.*link.page;
        }
    }
}

// Every setting the sheet edits; the file types and the hot keys go over as one value each.
void CopyOptions(CWallpaperDlg& window, COption& sheet, Copy copy) {
    CopyOptions(window, sheet.m_page1, kPage1Options, copy);
    CopyOptions(window, sheet.m_page2, kPage2Options, copy);
    CopyOptions(window, sheet.m_page3, kPage3Options, copy);
    if (copy == Copy::IntoPages) {
        sheet.m_page1.m_fileTypes = window.EnabledFileTypes();
        sheet.m_page4.m_hotKeys = window.HotKeys();
    } else {
        window.SetFileTypes(sheet.m_page1.m_fileTypes);
        window.SetHotKeys(sheet.m_page4.m_hotKeys);
    }
}

const char* Reason(platform::HotKeyStatus status) {
    using platform::HotKeyStatus;
    switch (status) {
        case HotKeyStatus::KeptBySystem: return res::text::kHotKeyKeptBySystem;
        case HotKeyStatus::Taken: return res::text::kHotKeyTaken;
        case HotKeyStatus::NoSuchKey: return res::text::kHotKeyNoSuchKey;
        default: return res::text::kHotKeyUnavailable;
    }
}

// Lines naming the actions whose hot keys were stored but will not work, and why; empty when
// every hot key that is set works. A hot key without a key is not set and works as such.
std::string HotKeyProblems(const std::array<platform::HotKeyStatus, res::kHotKeyCount>& statuses,
                           const HotKeyValues& hotKeys) {
    std::string lines;
    for (int i = 0; i < res::kHotKeyCount; ++i) {
        const platform::HotKeyStatus status = statuses[i];
        if (status == platform::HotKeyStatus::Registered || status == platform::HotKeyStatus::NoKey) continue;
        const auto shown = static_cast<ui::WORD>((hotKeys[i].key & 0xFF) | (ModToHotKeyFlags(hotKeys[i].mod) << 8));
        lines += std::string("\n") + res::text::kHotKeyActions[i] + " (" + ui::HotKeyName(shown) + "): " +
                 Reason(status);
    }
    return lines;
}

}  // namespace

void CWallpaperDlg::OnOptions() {
    // The tray menu stays usable while the sheet is open; a second sheet would take over
    // copies made before the first one's changes and undo them on its own OK.
    static bool sheetOpen = false;
    if (sheetOpen) return;
    struct OpenWhileInScope {
        OpenWhileInScope() { sheetOpen = true; }
        ~OpenWhileInScope() { sheetOpen = false; }
    } open;

    COption sheet(this);
    sheet.m_pshFlags &= ~ui::PSH_HASHELP;
    sheet.m_pshFlags |= ui::PSH_NOAPPLYNOW;
    CopyOptions(*this, sheet, Copy::IntoPages);
    // Pressed while the sheet is open, a combination must reach the hot key controls.
    UnregisterHotKeys();
    const bool ok = sheet.DoModal() == ui::IDOK;
    if (ok) {
        if (sheet.m_page1.WatchDir != WatchDir) ui::MessageBox(res::text::kWatchDirChangeAfterRestart);
        CopyOptions(*this, sheet, Copy::FromPages);
        const base::Status written = WriteOptionSettings();
        if (!written) {
            ui::MessageBox(std::string(res::text::kSettingsFileUnwritable) + "\n" + written.GetError().message);
        }
    }
    const auto statuses = RegisterHotKeys();
    if (!ok) return;
    const std::string problems = HotKeyProblems(statuses, HotKeys());
    if (!problems.empty()) ui::MessageBox(res::text::kHotKeysNotWorking + problems);
}
