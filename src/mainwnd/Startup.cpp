// Start-up and shutdown of the main window.

#include "mainwnd/CWallpaperDlg.h"
#include "res/Resources.h"
#include "res/Texts.h"
#include "ui/Menu.h"
#include "ui/Runtime.h"
#include "wallist/ListIndex.h"

using namespace res;

namespace {

// The controls that act on the list, disabled while it loads.
constexpr int kListControls[] = {IDC_BROWSE, IDC_SHUFFLE, IDC_SORT,    IDC_RENEW,       IDC_PREV,
                                 IDC_NEXT,   IDC_OPTIONS, IDC_SET_INTERVAL, IDC_LIST_WALL};

}  // namespace

bool CWallpaperDlg::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    ui::Runtime::Current().SetMainWindow(this);
    // Before anything that may wait for the user: a second start while the folder picker is
    // open brings the picker up.
    m_services.requests.Listen(Handle(), WM_REQUEST);
    m_services.tray.WatchAvailability(Handle(), WM_TRAY_AVAILABILITY);
    m_listBox.Show();

    if (ui::Menu* systemMenu = GetSystemMenu()) {
        systemMenu->AppendMenu(ui::MF_SEPARATOR);
        systemMenu->AppendMenu(ui::MF_STRING, IDM_ABOUTBOX, text::kAboutMenuItem);
    }
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);

    m_bBusy = true;
    // Every setting in one read of the file. Unreadable settings read as defaults, which would
    // look like a first start; say why.
    settings::SettingsRead read = m_settingsFile.Read();
    m_settings = std::move(read.values);
    if (read.problem) {
        ShowMessage(std::string(text::kSettingsFileUnreadable) + "\n" + *read.problem);
    }

    m_editWallDir.SetSel(0, -1);
    m_editWallDir.ReplaceSel(m_settings.WallDir);
    // "Default" means no folder was ever chosen: ask for one before the window shows. A
    // cancelled picker has posted WM_CLOSE, which ends the program.
    if (m_settings.WallDir == "Default" && RegisterFolder() == 0) return true;

    ShowFolderCaption();
    UpdateData(false);
    EnableListControls(false);
    m_ownHandle = Handle();
    m_loader.Start(m_list.FilePath(), m_ownHandle);

    if (m_settings.ToTaskTray == 0) {
        m_bInTray = 0;
    } else if (m_services.tray.IsAvailable()) {
        AddTrayIcon();
        m_bInTray = 1;
    } else {
        MinimiseWithoutTray();
    }
    return true;
}

void CWallpaperDlg::ShowFolderCaption() {
    SetDlgItemText(IDC_GROUP_FOLDER,
                   m_settings.SUBFOLDER != 0 ? text::kFolderWithSubfolders : text::kFolderWithoutSubfolders);
}

void CWallpaperDlg::EnableListControls(bool enable) {
    for (int id : kListControls) {
        if (ui::Window* control = GetDlgItem(id)) control->EnableWindow(enable);
    }
}

// What the loader found goes into the list; a long list's start-up wallpaper may show now.
ui::LRESULT CWallpaperDlg::OnListPart(wallist::ListPart part) {
    m_list.TakePart(std::move(part));
    ApplyStartEntryOnceLoaded();
    return 0;
}

ui::LRESULT CWallpaperDlg::OnStartupComplete(ui::WPARAM, ui::LPARAM) {
    if (m_settings.RenewListOnStart != 0) {
        RenewSilently();
        StoreCount();
    }
    m_rotation.Start(m_settings.interval);
    SetDlgItemText(IDC_GROUP_STATUS, text::kStatusTimerRunning);
    CountEntries();
    m_list.SetCurrent(m_settings.wallNum);
    m_listWall.SetCurSel(m_list.Current());
    if (m_settings.WatchDir != 0) StartWatchDirThread();
    EnableListControls(true);

    if (m_settings.ChangeOnStart != 0) MoveToNextEntry();
    ApplyCurrentAtStart();
    m_settings.wallNum = m_list.Current();
    WriteSetting(&settings::Settings::wallNum);
    RegisterHotKeys();
    m_bBusy = false;
    UpdateData(false);
    if (m_list.Unreadable()) ShowMessageLater(std::string(text::kListFileUnreadable) + "\n" + m_list.FilePath());
    RunWaitingHotKeys();
    return 0;
}

// With no entry at the current index (an empty list, or one that lost entries since the last
// run) nothing is applied and the index is kept. The first apply runs the processing steps as
// a move to the entry does.
void CWallpaperDlg::ApplyCurrentAtStart() {
    const int current = m_list.Current();
    if (!m_list.NamesEntry(current)) return;
    m_listWall.SetCurSel(current);
    if (m_startEntryApplied == current) return;  // shown while the list loaded
    m_apply.LoadPendingSteps(m_settings);
    ApplyWallpaper(current);
}

// A long list need not be through before the start-up wallpaper shows: once the entry it shows
// is in the list, and nothing still to come can change which entry that is (no renewal at
// start, no wrap past the end), it is applied at once, and the rest of the start-up only
// selects it. With PerMonitor the other monitors show entries after it, which may still be to
// come, so the list is loaded first.
void CWallpaperDlg::ApplyStartEntryOnceLoaded() {
    if (!m_bBusy || m_startEntryApplied || m_settings.RenewListOnStart != 0 || m_list.Unreadable()) return;
    if (m_settings.PerMonitor != 0) return;
    std::optional<int> index = StartEntryAmong(m_list.Count());
    if (!index) return;
    // Marked first: a message box the apply shows may let the next part in.
    m_startEntryApplied = index;
    m_apply.LoadPendingSteps(m_settings);
    ApplyWallpaper(*index);
}

// The entry the start-up shows, if the first `loaded` entries already settle it.
std::optional<int> CWallpaperDlg::StartEntryAmong(int loaded) const {
    const int saved = m_settings.wallNum;
    if (m_settings.ChangeOnStart != 0) {
        wallist::NextStep step = wallist::NextIndex(saved, loaded);
        if (step.wrapped) return std::nullopt;
        return step.index;
    }
    if (saved < 0 || saved >= loaded) return std::nullopt;
    return saved;
}

bool CWallpaperDlg::DestroyWindow() {
    m_loader.Stop();
    // The watcher is stopped and joined while the window still stands: a batch it is handing
    // over meanwhile is refused, and afterwards nothing of it is left to reach the window.
    StopWatchDirThread();
    DeleteTrayIcon();
    bool destroyed = ui::Dialog::DestroyWindow();
    // The loader may still wait in its message to the window; now that the window is gone
    // that message returns at once, so the thread ends and can be joined.
    m_loader.Join();
    return destroyed;
}

void CWallpaperDlg::OnDestroy() { UnregisterHotKeys(); }
