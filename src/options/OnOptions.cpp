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

// Every single-valued setting the sheet edits, as a pair of the main window's member and the
// page's copy; the file types and the hot keys go over as one value each.
template <typename Visit>
void ForEachOption(CWallpaperDlg& w, COption& sheet, Visit visit) {
    CPage1& p1 = sheet.m_page1;
    visit(w.WatchDir, p1.WatchDir);
    visit(w.RenewListOnStart, p1.RenewListOnStart);
    visit(w.AddlistStyle, p1.AddlistStyle);
    visit(w.ReShuffle, p1.ReShuffle);
    visit(w.ChangeOnStart, p1.ChangeOnStart);
    CPage2& p2 = sheet.m_page2;
    visit(w.CancelRate, p2.CancelRate);
    visit(w.CancelOrder, p2.CancelOrder);
    visit(w.DoConvert, p2.DoConvert);
    visit(w.FitToLarger, p2.FitToLarger);
    visit(w.FitToSmaller, p2.FitToSmaller);
    visit(w.AutoScroll, p2.AutoScroll);
    visit(w.Style, p2.Style);
    visit(w.ToTaskTray, sheet.m_page3.ToTaskTray);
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
    ForEachOption(*this, sheet, [](const auto& window, auto& page) { page = window; });
    sheet.m_page1.m_fileTypes = EnabledFileTypes();
    sheet.m_page4.m_hotKeys = HotKeys();
    // Pressed while the sheet is open, a combination must reach the hot key controls.
    UnregisterHotKeys();
    const bool ok = sheet.DoModal() == ui::IDOK;
    if (ok) {
        if (sheet.m_page1.WatchDir != WatchDir) ui::MessageBox(res::text::kWatchDirChangeAfterRestart);
        ForEachOption(*this, sheet, [](auto& window, const auto& page) { window = page; });
        SetFileTypes(sheet.m_page1.m_fileTypes);
        SetHotKeys(sheet.m_page4.m_hotKeys);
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
