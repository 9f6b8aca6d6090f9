// Start-up and shutdown of the main window.

#include "app/CWallpaperApp.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/Resources.h"
#include "res/Texts.h"
#include "wallist/ListIndex.h"
#include "ui/Menu.h"
#include "ui/MessageBox.h"
#include "ui/Messages.h"
#include "ui/Runtime.h"

using namespace res;

namespace {

// The controls that act on the list, disabled while it loads.
constexpr int kListControls[] = {IDC_BROWSE, IDC_SHUFFLE, IDC_SORT,    IDC_RENEW,       IDC_PREV,
                                 IDC_NEXT,   IDC_OPTIONS, IDC_SET_INTERVAL, IDC_LIST_WALL};

}  // namespace

bool CWallpaperDlg::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    ui::Runtime::Current().SetMainWindow(this);

    if (ui::Menu* systemMenu = GetSystemMenu()) {
        systemMenu->AppendMenu(ui::MF_SEPARATOR);
        systemMenu->AppendMenu(ui::MF_STRING, IDM_ABOUTBOX, text::kAboutMenuItem);
    }
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);

    m_strAppDir = m_app.AppDirectory();
    m_bBusy = true;
    m_bTimerStopped = 0;
    m_app.RemoveStaleTemporaries();
    ReadSettings();
    // Unreadable settings read as defaults, which would look like a first start; say why.
    if (std::optional<std::string> problem = m_app.SettingsReadProblem()) {
        ShowMessage(std::string(text::kSettingsFileUnreadable) + "\n" + *problem);
    }

    m_editWallDir.SetSel(0, -1);
    m_editWallDir.ReplaceSel(m_app.GetProfileString("MAIN", "WallDir", "Default"));
    m_strWallDir = m_editWallDir.GetWindowText();
    // "Default" means no folder was ever chosen: ask for one before the window shows. A
    // cancelled picker has posted WM_CLOSE, which ends the program.
    if (m_strWallDir == "Default" && RegisterFolder() == 0) return true;

    ShowFolderCaption();
    UpdateData(false);
    EnableListControls(false);
    m_ownHandle = Handle();
    m_loaderThread.Start([listPath = ListFilePath(), window = m_ownHandle, stop = &m_stopLoading] {
        ListLoaderThread(listPath, window, *stop);
    });

    if (ToTaskTray != 0) {
        AddTrayIcon();
        m_bInTray = 1;
    } else {
        m_bInTray = 0;
    }
    return true;
}

void CWallpaperDlg::ShowFolderCaption() {
    SetDlgItemText(IDC_GROUP_FOLDER, SUBFOLDER != 0 ? text::kFolderWithSubfolders : text::kFolderWithoutSubfolders);
}

void CWallpaperDlg::EnableListControls(bool enable) {
    for (int id : kListControls) {
        if (ui::Window* control = GetDlgItem(id)) control->EnableWindow(enable);
    }
}

ui::LRESULT CWallpaperDlg::OnStartupComplete(ui::WPARAM, ui::LPARAM) {
    if (RenewListOnStart != 0) RenewAndCount(nullptr);
    m_nInterval = m_app.GetProfileInt("MAIN", "interval", 0);
    StartRotationTimer();
    SetDlgItemText(IDC_GROUP_STATUS, text::kStatusTimerRunning);
    m_nCount = m_listWall.GetCount();
    m_nCurrent = m_app.GetProfileInt("MAIN", "wallNum", 0);
    m_listWall.SetCurSel(m_nCurrent);
    m_bWatching = 1;
    if (WatchDir != 0) StartWatchDirThread();
    EnableListControls(true);

    if (ChangeOnStart != 0) MoveToNextEntry();
    ApplyCurrentAtStart();
    m_app.WriteProfileInt("MAIN", "wallNum", m_nCurrent);
    RegisterHotKeys();
    m_bBusy = false;
    UpdateData(false);
    if (m_bListUnreadable) ShowMessageLater(std::string(text::kListFileUnreadable) + "\n" + ListFilePath());
    return 0;
}

// With no entry at the current index (an empty list, or one that lost entries since the last
// run) nothing is applied and the index is kept.
void CWallpaperDlg::ApplyCurrentAtStart() {
    if (!NamesEntry(m_nCurrent)) return;
    m_listWall.SetCurSel(m_nCurrent);
    if (m_startEntryApplied == m_nCurrent) return;  // shown while the list loaded
    LoadPendingSteps();
    ApplyWallpaper(m_listWall.GetText(m_nCurrent));
}

// A long list need not be through before the start-up wallpaper shows: once the entry it shows
// is in the list, and nothing still to come can change which entry that is (no renewal at
// start, no wrap past the end), it is applied at once, and the rest of the start-up only
// selects it.
void CWallpaperDlg::ApplyStartEntryOnceLoaded() {
    if (!m_bBusy || m_startEntryApplied || RenewListOnStart != 0 || m_bListUnreadable) return;
    std::optional<int> index = StartEntryAmong(m_listWall.GetCount());
    if (!index) return;
    // Marked first: a message box the apply shows may let the next part in.
    m_startEntryApplied = index;
    LoadPendingSteps();
    ApplyWallpaper(m_listWall.GetText(*index));
}

// The entry the start-up shows, if the first `loaded` entries already settle it.
std::optional<int> CWallpaperDlg::StartEntryAmong(int loaded) {
    int saved = m_app.GetProfileInt("MAIN", "wallNum", 0);
    if (ChangeOnStart != 0) {
        wallist::NextStep step = wallist::NextIndex(saved, loaded);
        if (step.wrapped) return std::nullopt;
        return step.index;
    }
    if (saved < 0 || saved >= loaded) return std::nullopt;
    return saved;
}

bool CWallpaperDlg::DestroyWindow() {
    m_stopLoading = true;
    // The watcher is stopped and joined while the window still stands: a batch it is handing
    // over meanwhile is refused, and afterwards nothing of it is left to reach the window.
    StopWatchDirThread();
    DeleteTrayIcon();
    bool destroyed = ui::Dialog::DestroyWindow();
    // The loader may still wait in its message to the window; now that the window is gone
    // that message returns at once, so the thread ends and can be joined.
    m_loaderThread.Join();
    return destroyed;
}

void CWallpaperDlg::OnDestroy() { UnregisterHotKeys(); }

void CWallpaperDlg::ShowMessage(const std::string& message) {
    if (ui::Runtime::Current().Loop().IsUiThread()) {
        ui::MessageBox(message, ui::MB_OK, this);
    } else {
        ShowMessageLater(message);
    }
}

void CWallpaperDlg::ShowMessageLater(const std::string& message) {
    {
        std::lock_guard lock(m_messageMutex);
        if (!m_pendingMessages.empty()) m_pendingMessages += "\n\n";
        m_pendingMessages += message;
    }
    ui::Runtime::Current().Loop().Post(m_ownHandle, WM_SHOW_MESSAGES, 0, 0);
}

ui::LRESULT CWallpaperDlg::OnShowPendingMessages(ui::WPARAM, ui::LPARAM) {
    std::string message;
    {
        std::lock_guard lock(m_messageMutex);
        message.swap(m_pendingMessages);
    }
    if (!message.empty()) ui::MessageBox(message, ui::MB_OK, this);
    return 0;
}
