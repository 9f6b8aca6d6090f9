// The tray icon, the window's hiding while it belongs in the tray, and the global hot keys.

#include "app/CWallpaperApp.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/Resources.h"
#include "res/Texts.h"
#include "ui/Messages.h"

using namespace res;

void CWallpaperDlg::AddTrayIcon() {
    m_nid = platform::TrayIcon{Handle(), 0, WM_TRAY_NOTIFY, IDR_MAINFRAME, text::kProgramName};
    m_app.Services().tray.Add(m_nid);
}

void CWallpaperDlg::DeleteTrayIcon() { m_app.Services().tray.Delete(m_nid.owner, m_nid.id); }

// While the program was started in the tray, nothing shows the window but the tray itself.
void CWallpaperDlg::OnWindowPosChanging(ui::WINDOWPOS* windowPos) {
    if (m_bInTray != 0) windowPos->flags &= ~ui::SWP_SHOWWINDOW;
}

void CWallpaperDlg::RegisterHotKeys() {
    const std::uint16_t keys[kHotKeyCount][2] = {
        {HotKey1Mod, HotKey1ID}, {HotKey2Mod, HotKey2ID}, {HotKey3Mod, HotKey3ID},
        {HotKey4Mod, HotKey4ID}, {HotKey5Mod, HotKey5ID},
    };
    for (int id = 1; id <= kHotKeyCount; ++id) {
        m_app.Services().hotKeys.Register(Handle(), id, keys[id - 1][0], keys[id - 1][1]);
    }
}

void CWallpaperDlg::UnregisterHotKeys() {
    for (int id = 1; id <= kHotKeyCount; ++id) m_app.Services().hotKeys.Unregister(Handle(), id);
}
