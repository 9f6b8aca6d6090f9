/*
 * Builds the main window from the models it is given, takes it down, binds its controls and status
 * fields, and routes its messages to handlers. Buttons, tray menu items, the timer and system
 * messages go through one message map, as do the values the loader and watcher post. Whatever the
 * map leaves unhandled falls to the dialog's own processing.
 */
#include "mainwnd/CWallpaperDlg.h"

#include "res/MainDialogTemplate.h"
#include "res/Resources.h"
#include "res/TrayMenu.h"
#include "ui/DataExchange.h"
#include "ui/MessageMap.h"
#include "ui/Messages.h"

using namespace res;

// Every model is bound by reference and none is copied; m_hIcon holds the resource id
// IDR_MAINFRAME.
CWallpaperDlg::CWallpaperDlg(const MainWindowModels& models)
    : ui::Dialog(MainDialogTemplate()),
      m_services(models.services),
      m_locations(models.locations),
      m_settingsFile(models.settingsFile),
      m_settings(models.settings),
      m_list(models.list),
      m_loader(models.loader),
      m_apply(models.apply),
      m_watcher(models.watcher),
      m_hIcon(IDR_MAINFRAME) {}

CWallpaperDlg::~CWallpaperDlg() {
    // Only a window still created is destroyed, so a dialog already closed skips this.
    if (IsCreated()) DestroyWindow();
    // Waits for the loader's thread to end, so it does not run past the window that receives its
    // list parts.
    m_loader.Join();
}

// The fields show the interval, the current index and the count as they are when refreshed;
// reading them back (OK, which ends the program) only checks the interval's range.
void CWallpaperDlg::DoDataExchange(ui::DataExchange& dx) {
    ui::Dialog::DoDataExchange(dx);
    ui::DdxControl(dx, IDC_EDIT_WALLDIR, m_editWallDir);
    ui::DdxControl(dx, IDC_LIST_WALL, m_listWall);
    // A copy: a read back checks the interval's range but never sets the rotation timer from it.
    int interval = m_rotation.Interval();
    ui::DdxText(dx, IDC_EDIT_INTERVAL, interval);
    ui::DdvMinMaxInt(dx, interval, 0, 9999);
    // Also a copy, so a read back leaves the list's current index untouched.
    int current = m_list.Current();
    ui::DdxText(dx, IDC_EDIT_CURRENT, current);
    // Bound to m_nCount itself, which CountEntries sets, so the field can lag the list until
    // CountEntries runs again.
    ui::DdxText(dx, IDC_EDIT_COUNT, m_nCount);
}

bool CWallpaperDlg::ProcessMessageMap(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT& result) {
    // Built on the first message and shared by every instance. Tray commands such as ID_NEXT and
    // ID_SETTINGS reach the same handlers as the buttons they mirror.
    static const ui::MessageMap<CWallpaperDlg> map{
        ui::MapMessage(WM_REFRESH_FIELDS, &CWallpaperDlg::OnRefreshFields),
        ui::MapMessage(WM_STARTUP_COMPLETE, &CWallpaperDlg::OnStartupComplete),
        ui::MapMessage(WM_REQUEST, &CWallpaperDlg::OnRequest),
        ui::MapMessage(WM_TRAY_AVAILABILITY, &CWallpaperDlg::OnTrayAvailability),
        ui::MapValueMessage<wallist::ListPartMessage>(&CWallpaperDlg::OnListPart),
        ui::MapSysCommand(&CWallpaperDlg::OnSysCommand),
        ui::MapCommand(IDC_BROWSE, &CWallpaperDlg::OnBrowse),
        ui::MapCommand(IDC_SHUFFLE, &CWallpaperDlg::ShuffleList),
        ui::MapCommand(IDC_SORT, &CWallpaperDlg::SortList),
        ui::MapCommand(IDC_RENEW, &CWallpaperDlg::OnRenewList),
        ui::MapCommand(IDC_PREV, &CWallpaperDlg::PrevWallpaper),
        ui::MapCommand(IDC_NEXT, &CWallpaperDlg::NextWallpaper),
        ui::MapCommand(IDC_SET_INTERVAL, &CWallpaperDlg::OnSetInterval),
        ui::MapCommand(IDC_OPTIONS, &CWallpaperDlg::OnOptions),
        ui::MapNotify(ui::LBN_DBLCLK, IDC_LIST_WALL, &CWallpaperDlg::OnDblclkList),
        ui::MapTimer(&CWallpaperDlg::OnTimer),
        ui::MapSize(&CWallpaperDlg::OnSize),
        ui::MapWindowPosChanging(&CWallpaperDlg::OnWindowPosChanging),
        ui::MapCommand(ID_NEXT, &CWallpaperDlg::NextWallpaper),
        ui::MapCommand(ID_PREV, &CWallpaperDlg::PrevWallpaper),
        ui::MapCommand(ID_ABOUT, &CWallpaperDlg::OnAbout),
        ui::MapCommand(ID_EXIT, &CWallpaperDlg::OnExit),
        ui::MapCommand(ID_OPEN_MAIN, &CWallpaperDlg::OnOpenMainWindow),
        ui::MapCommand(ID_SETTINGS, &CWallpaperDlg::OnOptions),
        ui::MapInitMenuPopup(&CWallpaperDlg::OnInitMenuPopup),
        ui::MapSimple(ui::WM_DESTROY, &CWallpaperDlg::OnDestroy),
        ui::MapCommand(ID_STOP_TIMER, &CWallpaperDlg::OnStopTimer),
        ui::MapCommand(ID_RESUME_TIMER, &CWallpaperDlg::OnResumeTimer),
        ui::MapCommand(ID_REMOVE_WALLPAPER, &CWallpaperDlg::OnRemoveWallpaper),
        ui::MapCommand(ID_REMOVE_AND_STOP, &CWallpaperDlg::OnRemoveWallpaperStopTimer),
        ui::MapValueMessage<ShowLaterMessage>(&CWallpaperDlg::OnShowMessageLater),
        ui::MapValueMessage<watch::WatchBatchMessage>(&CWallpaperDlg::OnWatchBatch),
    };
    // The first matching entry handles the message.
    return map.Dispatch(*this, message, wParam, lParam, result) ||
           ui::Dialog::ProcessMessageMap(message, wParam, lParam, result);
}
