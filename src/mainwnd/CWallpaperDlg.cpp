#include "mainwnd/CWallpaperDlg.h"

#include "app/CWallpaperApp.h"
#include "base/FileSystem.h"
#include "res/MainDialogTemplate.h"
#include "res/Resources.h"
#include "res/Texts.h"
#include "ui/DataExchange.h"
#include "ui/MessageMap.h"
#include "ui/Messages.h"

using namespace res;

CWallpaperDlg::CWallpaperDlg(CWallpaperApp& app)
    : ui::Dialog(MainDialogTemplate()), m_hIcon(IDR_MAINFRAME), m_app(app) {}

CWallpaperDlg::~CWallpaperDlg() {
    if (IsCreated()) DestroyWindow();
    m_loaderThread.Join();
}

std::string CWallpaperDlg::ListFilePath() const { return base::JoinPath(m_strAppDir, text::kListFile); }

void CWallpaperDlg::DoDataExchange(ui::DataExchange& dx) {
    ui::Dialog::DoDataExchange(dx);
    ui::DdxControl(dx, IDC_EDIT_WALLDIR, m_editWallDir);
    ui::DdxControl(dx, IDC_LIST_WALL, m_listWall);
    ui::DdxText(dx, IDC_EDIT_INTERVAL, m_nInterval);
    ui::DdvMinMaxInt(dx, m_nInterval, 0, 9999);
    ui::DdxText(dx, IDC_EDIT_CURRENT, m_nCurrent);
    ui::DdxText(dx, IDC_EDIT_COUNT, m_nCount);
}

bool CWallpaperDlg::ProcessMessageMap(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT& result) {
    static const ui::MessageMap<CWallpaperDlg> map{
        ui::MapMessage(WM_STARTUP_COMPLETE, &CWallpaperDlg::OnStartupComplete),
        ui::MapMessage(WM_SHOW_MESSAGES, &CWallpaperDlg::OnShowPendingMessages),
        ui::MapWindowPosChanging(&CWallpaperDlg::OnWindowPosChanging),
        ui::MapSimple(ui::WM_DESTROY, &CWallpaperDlg::OnDestroy),
    };
    return map.Dispatch(*this, message, wParam, lParam, result) ||
           ui::Dialog::ProcessMessageMap(message, wParam, lParam, result);
}
