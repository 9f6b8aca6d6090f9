// The tray icon, the window's hiding while it belongs in the tray, and the global hot keys.

#include <iostream>

#include "mainwnd/CWallpaperDlg.h"
#include "res/Resources.h"
#include "res/Texts.h"
#include "res/TrayMenu.h"
#include "ui/Messages.h"
#include "ui/PopupMenu.h"

using namespace res;

void CWallpaperDlg::AddTrayIcon() {
    m_nid = platform::TrayIcon{Handle(), 0, WM_TRAY_NOTIFY, IDR_MAINFRAME, text::kProgramName};
    m_services.tray.Add(m_nid);
    m_iconAdded = true;
}

void CWallpaperDlg::DeleteTrayIcon() {
    m_services.tray.Delete(m_nid.owner, m_nid.id);
    m_iconAdded = false;
}

// While the program was started in the tray, nothing shows the window but the tray itself.
void CWallpaperDlg::OnWindowPosChanging(ui::WINDOWPOS* windowPos) {
    if (m_bInTray != 0) windowPos->flags &= ~ui::SWP_SHOWWINDOW;
}

std::array<platform::HotKeyStatus, settings::kHotKeyCount> CWallpaperDlg::RegisterHotKeys() {
    const settings::HotKeyValues hotKeys = m_settings.HotKeys();
    std::array<platform::HotKeyStatus, settings::kHotKeyCount> statuses{};
    for (int id = 1; id <= settings::kHotKeyCount; ++id) {
        statuses[id - 1] = m_services.hotKeys.Register(Handle(), id, hotKeys[id - 1].mod, hotKeys[id - 1].key);
    }
    return statuses;
}

void CWallpaperDlg::UnregisterHotKeys() {
    for (int id = 1; id <= settings::kHotKeyCount; ++id) m_services.hotKeys.Unregister(Handle(), id);
}

ui::LRESULT CWallpaperDlg::WindowProc(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) {
    if (message == WM_TRAY_NOTIFY) OnTrayNotify(static_cast<ui::UINT>(lParam));
    if (message == ui::WM_HOTKEY) OnHotKey(static_cast<int>(wParam));
    return ui::Dialog::WindowProc(message, wParam, lParam);
}

void CWallpaperDlg::OnTrayNotify(ui::UINT mouseMessage) {
    if (mouseMessage == ui::WM_LBUTTONDBLCLK) {
        // Also from the task bar, where the window waits minimised while no tray runs.
        SetForegroundWindow();
        m_bInTray = 0;
        ShowWindow(ui::SW_SHOWNORMAL);
        DeleteTrayIcon();
    } else if (mouseMessage == ui::WM_RBUTTONUP) {
        ui::Point position = m_services.cursor.Position();
        SetForegroundWindow();
        ui::Menu menu = TrayMenu();
        ui::TrackPopupMenu(*menu.GetSubMenu(0), ui::TPM_RIGHTBUTTON, position, *this);
        PostMessage(ui::WM_NULL);
    }
}

void CWallpaperDlg::OnHotKey(int id) {
    switch (id) {
        case 1: NextWallpaper(); break;
        case 2: PrevWallpaper(); break;
        case 3: ToggleTimer(); break;
        case 4: OnRemoveWallpaper(); break;
        case 5: OnRemoveWallpaperStopTimer(); break;
        default: break;
    }
}

// Minimising hides the window behind the tray icon; it is not a start in the tray. Where no
// tray runs, nothing would bring a hidden window back: it stays minimised on the task bar, and
// the icon is added all the same, to appear when a tray comes.
void CWallpaperDlg::OnSize(ui::UINT type, int, int) {
    if (type != ui::SIZE_MINIMIZED) return;
    AddTrayIcon();
    if (m_services.tray.IsAvailable()) {
        ShowWindow(ui::SW_HIDE);
        return;
    }
    if (!m_toldNoTray) {
        m_toldNoTray = true;
        std::cerr << "tavolin: no system tray found; the window is minimised to the task bar instead of hiding in "
                     "the tray\n";
    }
}

void CWallpaperDlg::MinimiseWithoutTray() {
    m_bInTray = 0;
    ShowWindow(ui::SW_SHOWMINIMIZED);
}

// A tray that goes (a panel that ends) takes the icon of a window hidden behind it along: the
// window comes back minimised. A tray that comes shows the icon by itself.
ui::LRESULT CWallpaperDlg::OnTrayAvailability(ui::WPARAM available, ui::LPARAM) {
    if (available == 0 && m_iconAdded && !IsWindowVisible()) MinimiseWithoutTray();
    return 0;
}

// The tray menu is loaded fresh for each showing, so everything starts enabled.
void CWallpaperDlg::OnInitMenuPopup(ui::Menu* menu, ui::UINT, bool) {
    if (menu == nullptr) return;
    if (m_bBusy) {
        for (ui::UINT id : {ID_NEXT, ID_PREV, ID_SETTINGS, ID_STOP_TIMER, ID_RESUME_TIMER, ID_REMOVE_WALLPAPER,
                            ID_REMOVE_AND_STOP}) {
            menu->EnableMenuItem(id, ui::MF_BYCOMMAND | ui::MF_GRAYED);
        }
    }
    menu->EnableMenuItem(m_rotation.Stopped() ? ID_STOP_TIMER : ID_RESUME_TIMER, ui::MF_BYCOMMAND | ui::MF_GRAYED);
}

void CWallpaperDlg::OnOpenMainWindow() { PostMessage(WM_TRAY_NOTIFY, 0, ui::WM_LBUTTONDBLCLK); }

void CWallpaperDlg::OnExit() { PostMessage(ui::WM_CLOSE); }
