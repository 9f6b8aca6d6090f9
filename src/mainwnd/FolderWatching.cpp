// The folder watcher's start and stop, and how its batches of changes reach the list.

#include "mainwnd/CWallpaperDlg.h"
#include "res/Resources.h"
#include "ui/Runtime.h"

namespace {

// What the UI thread answers a batch with: that it was carried out, and whether the next wait
// covers the subfolders. 0 is what a send to a window that is gone returns.
constexpr ui::LRESULT kCarriedOutFolderOnly = 1;
constexpr ui::LRESULT kCarriedOutWithSubfolders = 2;

}  // namespace

// The folder is the field's text as the watcher starts, taken once: a folder chosen later is
// watched from the next start.
void CWallpaperDlg::StartWatchDirThread() {
    m_watcher.Start(m_editWallDir.GetWindowText(), m_settings.SUBFOLDER != 0,
                    [this](std::vector<watch::FolderChange> batch) { return HandOverBatch(std::move(batch)); });
}

void CWallpaperDlg::StopWatchDirThread() {
    m_watcher.Stop();
    m_watcher.Join();
}

// The batch goes as the value its message carries; the watcher waits until it was carried out.
std::optional<bool> CWallpaperDlg::HandOverBatch(std::vector<watch::FolderChange> batch) const {
    const ui::LRESULT answer =
        ui::Runtime::Current().Loop().SendValue<watch::WatchBatchMessage>(m_ownHandle, std::move(batch));
    if (answer == 0) return std::nullopt;
    return answer == kCarriedOutWithSubfolders;
}

// The records in their order, then the status fields, the count and the list file, also when
// no record passed the filter. When changes were missed, the folder itself is read again.
// Once the watcher is being stopped a batch is refused: the window is about to go, and the
// user asked for the end, not for one more rewrite of the files.
ui::LRESULT CWallpaperDlg::OnWatchBatch(std::vector<watch::FolderChange> batch) {
    if (m_watcher.Stopping()) return 0;
    const watch::BatchResult result = watch::CarryOutBatch(m_list, batch, m_settings);
    TellAddStyleErrors(result.addStyleErrors);
    if (result.changesMissed) {
        // The list file is the renewal's old list, so it must hold what the list holds first.
        SaveList();
        RenewSilently();
    }
    CountEntries();
    SendMessage(res::WM_REFRESH_FIELDS);
    StoreCount();
    SaveList();
    return m_settings.SUBFOLDER != 0 ? kCarriedOutWithSubfolders : kCarriedOutFolderOnly;
}
