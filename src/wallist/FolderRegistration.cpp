// Building the list from a folder the user chooses.

#include "app/CWallpaperApp.h"
#include "base/Collation.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/Resources.h"
#include "res/Texts.h"
#include "ui/FileDialog.h"
#include "ui/Messages.h"
#include "wallist/CFolderDialog.h"
#include "wallist/FolderWalk.h"

using namespace res;

namespace {
constexpr const char* kPickerTitle = "壁紙フォルダの選択";
constexpr const char* kFolderRefused = "このフォルダは登録できません";
constexpr const char* kRestartNotice = "変更後のフォルダの監視はTavolinの再起動後に有効になります";

std::string RegisteredMessage(int count) { return std::to_string(count) + "枚のファイルを登録しました"; }
}  // namespace

int CWallpaperDlg::IsWallpaperFile(const std::string& path) const {
    return wallist::IsWallpaperName(path, EnabledFileTypes()) ? 1 : 0;
}

// Into an empty list the wallpapers go in sorted order, as one stable sort (the order sorted
// insertion one by one would give, without its quadratic cost); into a list that holds entries
// already, each goes to its sorted place.
void CWallpaperDlg::ScanFolder(const std::string& folder, ui::ListBox& list) {
    std::vector<std::string> found;
    wallist::WalkFolder(folder, SUBFOLDER != 0, [&](const std::string& path) {
        if (IsWallpaperFile(path)) found.push_back(path);
    });
    if (list.GetCount() != 0) {
        for (const std::string& path : found) list.AddString(path);
        return;
    }
    base::SortInCollationOrder(found);
    list.AppendStrings(found);
}

// A folder whose path holds a line break cannot be stored in the list file; the picker opens
// again so the user can choose another.
int CWallpaperDlg::RegisterFolder() {
    while (true) {
        CFolderDialog picker(this);
        picker.m_filterIndex = 1;
        picker.m_flagsEx = ui::OFN_EX_NOPLACESBAR;
        picker.m_title = kPickerTitle;
        picker.m_initialDir = m_strWallDir;
        if (picker.DoModal() != ui::IDOK) {
            if (m_bBusy) {
                PostMessage(ui::WM_CLOSE);
                return 0;
            }
            return 1;
        }
        if (picker.m_strFolderPath.find_first_of("\r\n") != std::string::npos) {
            ShowMessage(kFolderRefused);
            continue;
        }
        TakeOverPicker(picker);
        return 1;
    }
}

void CWallpaperDlg::TakeOverPicker(const CFolderDialog& picker) {
    SUBFOLDER = picker.m_bSubFolder;
    SetFileTypes(picker.m_fileTypes);

    m_editWallDir.SetSel(0, -1);
    m_strWallDir = picker.m_strFolderPath;
    m_editWallDir.ReplaceSel(m_strWallDir);
    m_app.WriteProfileString("MAIN", "WallDir", m_strWallDir);
    SetForegroundWindow();
    m_app.WriteProfileInt("MAIN", "SUBFOLDER", SUBFOLDER);
    WriteFileTypes();

    std::string folder = m_editWallDir.GetWindowText();
    m_listWall.ResetContent();
    ScanFolder(folder, m_listWall);
    m_nCurrent = 0;
    m_nCount = m_listWall.GetCount();
    UpdateData(false);
    m_app.WriteProfileInt("MAIN", "wallNum", 0);
    m_app.WriteProfileInt("MAIN", "wallSum", m_nCount);
    // A list file that could not be read at start was kept as it was; the user has now chosen
    // to build the list anew, so it may be written.
    m_bListUnreadable = false;
    SaveList();
    ShowMessage(RegisteredMessage(m_nCount));
}

void CWallpaperDlg::OnBrowse() {
    std::string previousFolder = m_strWallDir;
    int previousSubfolder = SUBFOLDER;
    RegisterFolder();
    ShowFolderCaption();
    if (WatchDir == 1 && (m_strWallDir != previousFolder || SUBFOLDER != previousSubfolder)) {
        ShowMessage(kRestartNotice);
    }
}
