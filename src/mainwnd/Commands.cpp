// Commands of the main window that belong to no other part: the status fields, the system
// menu and the about box.

#include "mainwnd/CAbout.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/Resources.h"
#include "ui/Messages.h"

ui::LRESULT CWallpaperDlg::OnRefreshFields(ui::WPARAM, ui::LPARAM) {
    UpdateData(false);
    return 0;
}

void CWallpaperDlg::OnSysCommand(ui::UINT id, ui::LPARAM lParam) {
    if ((id & 0xFFF0) == res::IDM_ABOUTBOX) {
        OnAbout();
    } else {
        DefWindowProc(ui::WM_SYSCOMMAND, id, lParam);
    }
}

void CWallpaperDlg::OnAbout() {
    CAbout about;
    about.DoModal();
}
