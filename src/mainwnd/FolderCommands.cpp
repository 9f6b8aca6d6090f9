// The wallpaper folder: choosing it and building the list from it, and renewing the list
// against it.

#include "mainwnd/CWallpaperDlg.h"
#include "res/Texts.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"
#include "ui/Messages.h"
#include "wallist/CFolderDialog.h"
#include "wallist/FolderScan.h"
#include "watch/CRenewList.h"

using namespace res;

namespace {
constexpr const char* kPickerTitle = "壁紙フォルダの選択";
constexpr const char* kFolderRefused = "このフォルダは登録できません";
constexpr const char* kRestartNotice = "変更後のフォルダの監視はTavolinの再起動後に有効になります";
constexpr const char* kNothingChanged = "ファイルの更新はありません";

std::string RegisteredMessage(int count) { return std::to_string(count) + "枚のファイルを登録しました"; }
}  // namespace

// A folder whose path holds a line break cannot be stored in the list file; the picker opens
// again so the user can choose another.
int CWallpaperDlg::RegisterFolder() {
    while (true) {
        CFolderDialog picker(this, m_services.cursor, m_settings.EnabledFileTypes(), m_settings.SUBFOLDER);
        picker.m_filterIndex = 1;
        picker.m_flagsEx = ui::OFN_EX_NOPLACESBAR;
        picker.m_title = kPickerTitle;
        picker.m_initialDir = m_settings.WallDir;
        if (picker.DoModal() != ui::IDOK) {
            if (m_bBusy) {
                PostMessage(ui::WM_CLOSE);
                return 0;
            }
            return 1;
        }
        if (picker.FolderPath().find_first_of("\r\n") != std::string::npos) {
            ShowMessage(kFolderRefused);
            continue;
        }
        TakeOverPicker(picker.FolderPath(), picker.FileTypes(), picker.SubFolder());
        return 1;
    }
}

// The choices are stored first, the folder shown; then the list is built from the folder anew
// and stored, the current index 0.
void CWallpaperDlg::TakeOverPicker(const std::string& folder, const settings::FileTypes& fileTypes, int subFolder) {
    m_settings.SUBFOLDER = subFolder;
    m_settings.SetFileTypes(fileTypes);
    m_editWallDir.SetSel(0, -1);
    m_settings.WallDir = folder;
    m_editWallDir.ReplaceSel(folder);
    SetForegroundWindow();
    (void)m_settingsFile.Write(m_settings, settings::kWrittenByRegistration);

    m_list.Rebuild(wallist::ScanFolder(m_editWallDir.GetWindowText(), m_settings.SUBFOLDER != 0, fileTypes));
    CountEntries();
    UpdateData(false);
    m_settings.wallNum = 0;
    WriteSetting(&settings::Settings::wallNum);
    StoreCount();
    SaveList();
    ShowMessage(RegisteredMessage(m_nCount));
}

void CWallpaperDlg::OnBrowse() {
    const std::string previousFolder = m_settings.WallDir;
    const int previousSubfolder = m_settings.SUBFOLDER;
    RegisterFolder();
    ShowFolderCaption();
    if (m_settings.WatchDir == 1 &&
        (m_settings.WallDir != previousFolder || m_settings.SUBFOLDER != previousSubfolder)) {
        ShowMessage(kRestartNotice);
    }
}

// The list file is the renewal's old list; once renewed, the list is saved. Then the report,
// or a message that nothing changed, or that the list file could not be read.
void CWallpaperDlg::OnRenewList() {
    const watch::RenewalResult result = watch::RenewList(m_list, m_settings);
    TellAddStyleErrors(result.addStyleErrors);
    if (result.unreadable) {
        Tell(wallist::ListFileProblem{wallist::ListFileProblem::Kind::Unreadable, ""});
    } else {
        SaveList();
        if (result.added.empty() && result.removed.empty()) {
            ShowMessage(kNothingChanged);
        } else {
            CRenewList report(result, this);
            report.DoModal();
        }
    }
    CountEntries();
    StoreCount();
    UpdateData(false);
}

// The renewal of start-up and after changes the watcher missed: no report, no message but the
// add style's.
void CWallpaperDlg::RenewSilently() {
    const watch::RenewalResult result = watch::RenewList(m_list, m_settings);
    TellAddStyleErrors(result.addStyleErrors);
    if (!result.unreadable) SaveList();
    CountEntries();
}
