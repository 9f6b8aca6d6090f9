// The folder watcher's start and stop, and how its batches of changes reach the list.

#include <utility>

#include "base/Random.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/Resources.h"
#include "ui/Runtime.h"
#include "watch/BulkListEdits.h"

using platform::ChangeAction;

namespace {

// What the UI thread answers a batch with: that it was carried out, and whether the next wait
// covers the subfolders. 0 is what a send to a window that is gone returns.
constexpr ui::LRESULT kCarriedOutFolderOnly = 1;
constexpr ui::LRESULT kCarriedOutWithSubfolders = 2;

// From this many changes of one kind in a row, they are done on a copy of the list in one
// pass (see BulkListEdits.h); fewer are done one by one, which leaves the view as it is.
constexpr size_t kShortestBulkRun = 64;

}  // namespace

// Where the run of records that can be done in one pass, starting at `first`, ends: removals
// in a row, or additions in a row when they go to random places. Records that do not pass the
// filter change nothing and stand anywhere in a run. Returns `first` when no such run starts.
size_t CWallpaperDlg::BulkRunEnd(const std::vector<watch::FolderChange>& batch, size_t first) const {
    std::optional<ChangeAction> kind;
    size_t end = first;
    for (; end < batch.size() && batch[end].action != ChangeAction::EventsLost; ++end) {
        if (IsWallpaperFile(batch[end].path) != 1) continue;
        ChangeAction action = batch[end].action;
        if (!kind) {
            if (action != ChangeAction::Removed && !(action == ChangeAction::Added && AddlistStyle == 1)) return first;
            kind = action;
        } else if (action != *kind) {
            break;
        }
    }
    return kind ? end : first;
}

// The same as the records one by one: removals find the first entry with the same text; an
// addition goes where AddToList puts it, drawing from the same generator in the same order.
void CWallpaperDlg::CarryOutBulkRun(const std::vector<watch::FolderChange>& batch, size_t first, size_t end) {
    std::vector<std::string> paths;
    ChangeAction kind = ChangeAction::Added;
    for (size_t i = first; i < end; ++i) {
        if (IsWallpaperFile(batch[i].path) != 1) continue;
        kind = batch[i].action;
        paths.push_back(batch[i].path);
    }
    std::vector<std::string> items = m_listWall.GetAllTexts();
    int selection = m_listWall.GetCurSel();
    if (kind == ChangeAction::Removed) {
        if (watch::RemoveFirstEqual(items, paths, selection) == 0) {
            m_nCount = m_listWall.GetCount();
            return;
        }
    } else {
        std::vector<std::pair<int, std::string>> insertions;
        int count = static_cast<int>(items.size());
        int from = m_nCurrent < 0 ? 0 : m_nCurrent;
        for (std::string& path : paths) {
            int index = from >= count ? count : from + base::Random::Shared().Next() % (count - from);
            insertions.emplace_back(index, std::move(path));
            ++count;
        }
        watch::InsertInTurn(items, std::move(insertions), selection);
    }
    m_listWall.ResetContent();
    m_listWall.AppendStrings(items);
    m_listWall.SetCurSel(selection);
    m_nCount = m_listWall.GetCount();
}

// The folder is the field's text as the watcher starts, taken once: a folder chosen later is
// watched from the next start.
void CWallpaperDlg::StartWatchDirThread() {
    m_watcher.Start(m_editWallDir.GetWindowText(), SUBFOLDER != 0,
                    [this](std::vector<watch::FolderChange> batch) { return HandOverBatch(std::move(batch)); });
}

void CWallpaperDlg::StopWatchDirThread() {
    m_watcher.Stop();
    m_watcher.Join();
}

// The batch goes as the value its message carries; the watcher waits until it was carried out.
std::optional<bool> CWallpaperDlg::HandOverBatch(std::vector<watch::FolderChange> batch) {
    ui::LRESULT answer = ui::Runtime::Current().Loop().SendValue(m_ownHandle, res::WM_WATCH_BATCH, std::move(batch));
    if (answer == 0) return std::nullopt;
    return answer == kCarriedOutWithSubfolders;
}

// Once the watcher is being stopped a batch is refused: the window is about to go, and the
// user asked for the end, not for one more rewrite of the files.
ui::LRESULT CWallpaperDlg::OnWatchBatch(ui::WPARAM, ui::LPARAM) {
    std::optional<std::vector<watch::FolderChange>> batch =
        ui::Runtime::Current().Loop().TakeValue<std::vector<watch::FolderChange>>();
    if (!batch || m_watcher.Stopping()) return 0;
    CarryOutBatch(*batch);
    return SUBFOLDER != 0 ? kCarriedOutWithSubfolders : kCarriedOutFolderOnly;
}

// The records in their order, then the status fields, the count and the list file, also when
// no record passed the filter. When changes were missed, the records after the gap are already
// history: the folder itself is read again instead.
void CWallpaperDlg::CarryOutBatch(const std::vector<watch::FolderChange>& batch) {
    std::optional<int> renamePosition;
    bool changesMissed = false;
    for (size_t i = 0; i < batch.size();) {
        if (batch[i].action == ChangeAction::EventsLost) {
            changesMissed = true;
            break;
        }
        size_t runEnd = BulkRunEnd(batch, i);
        if (runEnd - i >= kShortestBulkRun) {
            CarryOutBulkRun(batch, i, runEnd);
            renamePosition.reset();
            i = runEnd;
        } else {
            CarryOutChange(batch[i++], renamePosition);
        }
    }
    if (changesMissed) RenewSilently();
    SendMessage(res::WM_REFRESH_FIELDS);
    m_app.WriteProfileInt("MAIN", "wallSum", m_nCount);
    SaveList();
}

// Entries are found by their whole text, byte for byte: names differing in case are different
// files here. A new name takes the old one's place only right after it; any other new name
// (a download renamed into place, a file moved in) is a new file.
void CWallpaperDlg::CarryOutChange(const watch::FolderChange& change, std::optional<int>& renamePosition) {
    std::optional<int> oldNamePosition = std::exchange(renamePosition, std::nullopt);
    if (IsWallpaperFile(change.path) != 1) return;
    switch (change.action) {
        case ChangeAction::Added:
            AddToList(change.path);
            break;
        case ChangeAction::Removed: {
            int index = m_listWall.FindStringExact(-1, change.path);
            if (index >= 0) m_listWall.DeleteString(index);
            break;
        }
        case ChangeAction::RenamedOldName: {
            int index = m_listWall.FindStringExact(-1, change.path);
            if (index >= 0) {
                m_listWall.DeleteString(index);
                renamePosition = index;
            }
            break;
        }
        case ChangeAction::RenamedNewName:
            if (oldNamePosition) {
                m_listWall.InsertString(*oldNamePosition, change.path);
            } else {
                AddToList(change.path);
            }
            break;
        default:
            break;
    }
    m_nCount = m_listWall.GetCount();
}
