// Renewing the list against the folder: by the button, with its report, and silently at start.

#include "app/CWallpaperApp.h"
#include "mainwnd/CWallpaperDlg.h"
#include "watch/CRenewList.h"

void CWallpaperDlg::RenewAndCount(ui::Window* reportOwner) {
    CRenewList renewal(*this, reportOwner);
    renewal.DoModal();
    m_nCount = m_listWall.GetCount();
    m_app.WriteProfileInt("MAIN", "wallSum", m_nCount);
}

void CWallpaperDlg::OnRenewList() {
    RenewAndCount(this);
    UpdateData(false);
}

// The list file is the renewal's old list, so it must hold what the list holds first.
void CWallpaperDlg::RenewSilently() {
    SaveList();
    CRenewList renewal(*this, nullptr, CRenewList::Report::Never);
    renewal.DoModal();
    m_nCount = m_listWall.GetCount();
}
