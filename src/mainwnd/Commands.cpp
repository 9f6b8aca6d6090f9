// Commands of the main window that belong to no other part: the status fields, the system
// menu, the about box, and the messages it shows the user.

#include "mainwnd/CAbout.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/Resources.h"
#include "ui/MessageBox.h"
#include "ui/Messages.h"
#include "ui/Runtime.h"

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

void CWallpaperDlg::ShowMessage(const std::string& message) { ui::MessageBox(message, ui::MB_OK, this); }

void CWallpaperDlg::ShowMessageLater(const std::string& message) {
    ui::Runtime::Current().Loop().PostValue<ShowLaterMessage>(Handle(), message);
}

ui::LRESULT CWallpaperDlg::OnShowMessageLater(std::string message) {
    ShowMessage(message);
    return 0;
}
