// The options sheet opened from the main window: it edits a copy of the settings, the hot keys
// are let go while it is open, and OK takes every value over and stores it.

#include <string>

#include "mainwnd/CWallpaperDlg.h"
#include "options/COption.h"
#include "options/StartAtLogin.h"
#include "res/Texts.h"
#include "ui/HotKey.h"
#include "ui/MessageBox.h"
#include "ui/Messages.h"

namespace {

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
std::string HotKeyProblems(const std::array<platform::HotKeyStatus, settings::kHotKeyCount>& statuses,
                           const settings::HotKeyValues& hotKeys) {
    std::string lines;
    for (int i = 0; i < settings::kHotKeyCount; ++i) {
        const platform::HotKeyStatus status = statuses[i];
        if (status == platform::HotKeyStatus::Registered || status == platform::HotKeyStatus::NoKey) continue;
        const auto shown = static_cast<ui::WORD>((hotKeys[i].key & 0xFF) | (ui::ModToHotKeyFlags(hotKeys[i].mod) << 8));
        lines += std::string("\n") + res::text::kHotKeyActions[i] + " (" + ui::HotKeyName(shown) + "): " +
                 Reason(status);
    }
    return lines;
}

}  // namespace

// The entry is written or removed only when the box changed, so an entry that starts another
// copy of the program is left alone by a sheet that showed it unchecked.
void CWallpaperDlg::TakeOverStartAtLogin(bool before, bool chosen) {
    if (chosen == before) return;
    const base::Status set = options::SetStartAtLogin(m_locations.AutostartEntry(), m_locations.executable, chosen);
    if (!set) ui::MessageBox(std::string(res::text::kStartAtLoginUnwritable) + "\n" + set.GetError().message);
}

void CWallpaperDlg::OnOptions() {
    // The tray menu stays usable while the sheet is open; a second sheet would take over
    // copies made before the first one's changes and undo them on its own OK.
    static bool sheetOpen = false;
    if (sheetOpen) return;
    struct OpenWhileInScope {
        OpenWhileInScope() { sheetOpen = true; }
        ~OpenWhileInScope() { sheetOpen = false; }
    } open;

    // Whether the program starts at login is read from the autostart entry each time, so the
    // sheet shows what the desktop's own session settings may have changed meanwhile.
    const bool startsAtLogin = options::StartsAtLogin(m_locations.AutostartEntry(), m_locations.executable);
    COption sheet(this, m_settings, startsAtLogin);
    // Pressed while the sheet is open, a combination must reach the hot key controls.
    UnregisterHotKeys();
    const bool ok = sheet.DoModal() == ui::IDOK;
    if (ok) {
        if (sheet.Settings().WatchDir != m_settings.WatchDir) ui::MessageBox(res::text::kWatchDirChangeAfterRestart);
        settings::CopyWrittenBy(settings::kWrittenByOptionsSheet, sheet.Settings(), m_settings);
        base::Status written = m_settingsFile.Write(m_settings, settings::kWrittenByOptionsSheet);
        if (written && sheet.Settings().PerMonitor != m_settings.PerMonitor) {
            m_settings.PerMonitor = sheet.Settings().PerMonitor;
            written = m_settingsFile.WriteOne(m_settings, &settings::Settings::PerMonitor);
        }
        if (!written) {
            ui::MessageBox(std::string(res::text::kSettingsFileUnwritable) + "\n" + written.GetError().message);
        }
        TakeOverStartAtLogin(startsAtLogin, sheet.StartAtLogin());
    }
    const auto statuses = RegisterHotKeys();
    if (!ok) return;
    const std::string problems = HotKeyProblems(statuses, m_settings.HotKeys());
    if (!problems.empty()) ui::MessageBox(res::text::kHotKeysNotWorking + problems);
}
