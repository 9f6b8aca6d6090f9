#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "mainwnd/MainWindowModels.h"
#include "mainwnd/WallpaperListBox.h"
#include "platform/HotKeys.h"
#include "platform/Tray.h"
#include "res/Resources.h"
#include "rotation/RotationTimer.h"
#include "ui/Dialog.h"
#include "ui/Edit.h"
#include "ui/ListBox.h"
#include "ui/ValueMessage.h"
#include "watch/FolderChanges.h"

namespace ui {
class DataExchange;
class Menu;
}  // namespace ui

// The main window: the controls, the message map, and the program's operations as handlers
// that forward to the models (MainWindowModels): the list and its file, the settings and
// Tavolin.ini, the apply, the rotation timer, the loader and the folder watcher. It holds what
// belongs to the window itself: the controls, the tray icon, whether the start-up is still
// under way (m_bBusy) and the count as the status field shows it (m_nCount).
//
// The window and its models belong to the UI thread. The loader and the watcher hand what they
// found to the window as values their messages carry (ListPartMessage, WatchBatchMessage); the
// window carries them into the list, so the list and its files change on the UI thread only.
class CWallpaperDlg : public ui::Dialog {
public:
    explicit CWallpaperDlg(const MainWindowModels& models);
    ~CWallpaperDlg() override;

    // Start-up and shutdown.
    bool OnInitDialog() override;
    ui::LRESULT OnStartupComplete(ui::WPARAM wParam, ui::LPARAM lParam);
    bool DestroyWindow() override;
    void OnDestroy();

    // The folder and the list made from it.
    int RegisterFolder();
    void OnBrowse();
    void OnRenewList();

    // Ordering and navigation.
    void ShuffleList();
    void SortList();
    void NextWallpaper();
    void PrevWallpaper();
    void OnDblclkList();

    // Applying wallpapers.
    // Applies the entry at `index`, and with PerMonitor the entries after it on the other monitors.
    void ApplyWallpaper(int index);
    void OnRemoveWallpaper();
    void OnRemoveWallpaperStopTimer();

    // The tray icon, hot keys and the rotation timer.
    ui::LRESULT WindowProc(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) override;
    // The status of each of the five registrations, hot key 1 first.
    std::array<platform::HotKeyStatus, settings::kHotKeyCount> RegisterHotKeys();
    void UnregisterHotKeys();
    void OnWindowPosChanging(ui::WINDOWPOS* windowPos);
    void OnTimer(ui::UINT_PTR id);
    void OnSize(ui::UINT type, int cx, int cy);
    void OnInitMenuPopup(ui::Menu* menu, ui::UINT index, bool systemMenu);
    void OnStopTimer();
    void OnResumeTimer();
    void OnOpenMainWindow();
    void OnExit();
    ui::LRESULT OnTrayAvailability(ui::WPARAM available, ui::LPARAM lParam);

    // What is asked from outside the windows: a second start, the session ending the program.
    ui::LRESULT OnRequest(ui::WPARAM request, ui::LPARAM lParam);

    // Commands of the main window.
    ui::LRESULT OnRefreshFields(ui::WPARAM wParam, ui::LPARAM lParam);
    void OnSysCommand(ui::UINT id, ui::LPARAM lParam);
    void OnAbout();
    void OnSetInterval();
    void OnOptions();

    void DoDataExchange(ui::DataExchange& dx) override;

protected:
    bool ProcessMessageMap(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT& result) override;

private:
    // A message shown once the handler that raised it is done: the start-up tells of a list
    // file it could not read after it has completed.
    using ShowLaterMessage = ui::ValueMessage<res::WM_SHOW_MESSAGES, std::string>;

    // Start-up.
    ui::LRESULT OnListPart(wallist::ListPart part);
    void ShowFolderCaption();
    void ShowTimerCaption();
    void EnableListControls(bool enable);
    void ApplyCurrentAtStart();
    void ApplyStartEntryOnceLoaded();
    std::optional<int> StartEntryAmong(int loaded) const;

    // The list and its file.
    void TakeOverPicker(const std::string& folder, const settings::FileTypes& fileTypes, int subFolder);
    void MoveToNextEntry();
    void ApplyCurrentEntry();
    // The count the status field shows and wallSum holds, taken from the list anew.
    void CountEntries();
    void StoreCount();
    void SaveList();
    void RenewSilently();
    // Stores the one setting whose field this is; a failed write leaves the value for the run.
    void WriteSetting(int settings::Settings::*field);

    // The folder watcher.
    void StartWatchDirThread();
    void StopWatchDirThread();
    ui::LRESULT OnWatchBatch(std::vector<watch::FolderChange> batch);
    // Watcher thread: hands the batch to the UI thread and waits until it was carried out.
    std::optional<bool> HandOverBatch(std::vector<watch::FolderChange> batch) const;

    // The tray, hot keys and timer.
    void AddTrayIcon();
    void DeleteTrayIcon();
    void OnTrayNotify(ui::UINT mouseMessage);
    void OnHotKey(int id);
    // The hot key actions asked for from the shell while the program was still starting.
    void RunWaitingHotKeys();
    void ToggleTimer();
    // Where no tray shows the icon, the window is minimised to the task bar instead of hidden.
    void MinimiseWithoutTray();
    void BringToFront();

    // The options sheet's box "ログイン時に起動する", taken over after OK.
    void TakeOverStartAtLogin(bool before, bool chosen);

    // Messages for the user.
    void ShowMessage(const std::string& message);
    void ShowMessageLater(const std::string& message);
    ui::LRESULT OnShowMessageLater(std::string message);
    void Tell(const std::optional<wallist::ListFileProblem>& problem);
    void TellAddStyleErrors(int count);

    platform::Services& m_services;
    const settings::FileLocations& m_locations;
    settings::SettingsFile& m_settingsFile;
    settings::Settings& m_settings;
    wallist::WallpaperList& m_list;
    wallist::ListLoader& m_loader;
    compose::WallpaperApply& m_apply;
    watch::FolderWatcher& m_watcher;

    int m_hIcon;
    ui::Edit m_editWallDir;
    ui::ListBox m_listWall;
    WallpaperListBox m_listBox{m_list, m_listWall};
    rotation::RotationTimer m_rotation{*this};
    int m_nCount = 0;
    bool m_bBusy = false;
    platform::TrayIcon m_nid;
    int m_bInTray = 0;
    // Whether the tray icon is added (it shows where a tray runs, and as soon as one comes).
    bool m_iconAdded = false;
    bool m_toldNoTray = false;
    // The entry the start-up applied while the list was still loading.
    std::optional<int> m_startEntryApplied;
    // Hot key actions asked for before the hot keys work, in the order asked.
    std::vector<int> m_hotKeysWaiting;
    // Read by the watcher thread, which sends its batches to it: fixed before the watcher starts.
    ui::WindowHandle m_ownHandle = ui::kNoWindow;
};
