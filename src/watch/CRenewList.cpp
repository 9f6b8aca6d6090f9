#include "watch/CRenewList.h"

#include "base/ExistenceCheck.h"
#include "base/FileSystem.h"
#include "base/TextFile.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/RenewListTemplate.h"
#include "res/Texts.h"
#include "ui/DataExchange.h"
#include "ui/MessageBox.h"
#include "ui/Messages.h"
#include "wallist/FolderWalk.h"

namespace {
constexpr const char* kNothingChanged = "ファイルの更新はありません";
constexpr const char* kNone = "なし";
}  // namespace

CRenewList::CRenewList(CWallpaperDlg& mainDialog, ui::Window* parent, Report report)
    : ui::Dialog(res::RenewListTemplate(), parent), m_mainDialog(mainDialog), m_report(report) {}

bool CRenewList::Silent() const { return m_report == Report::Never || m_mainDialog.m_bBusy; }

void CRenewList::DoDataExchange(ui::DataExchange& dx) {
    ui::Dialog::DoDataExchange(dx);
    ui::DdxControl(dx, res::IDC_LIST_ADDED, m_listAdded);
    ui::DdxControl(dx, res::IDC_LIST_REMOVED, m_listRemoved);
}

bool CRenewList::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    if (!RenewList()) OnCancel();
    return true;
}

// The list file is the old list: a line whose file is gone, or whose type is no longer
// enabled, is removed (the entry with exactly that text; names are case-sensitive here);
// files of the folder that it does not name are added. A list file that cannot be read
// changes nothing: the user is told when the renewal was asked for, not at start.
bool CRenewList::RenewList() {
    CWallpaperDlg& main = m_mainDialog;
    std::string listPath = main.ListFilePath();
    base::Result<std::vector<std::string>> lines = base::ReadLines(listPath);
    if (!lines) {
        if (!Silent()) ui::MessageBox(std::string(res::text::kListFileUnreadable) + "\n" + listPath, ui::MB_OK, this);
        return false;
    }
    std::unordered_set<std::string> knownPaths;
    base::ExistenceCheck check;
    for (const std::string& line : lines.Value()) {
        if (!check.Exists(line) || !main.IsWallpaperFile(line)) {
            m_listRemoved.InsertString(-1, line);
            int index = main.m_listWall.FindStringExact(-1, line);
            if (index >= 0) main.m_listWall.DeleteString(index);
        } else {
            knownPaths.insert(line);
        }
    }
    FindNewFiles(main.m_strWallDir, knownPaths);
    main.SaveList();
    if (Silent()) return false;
    bool nothingAdded = m_listAdded.GetCount() == 0;
    bool nothingRemoved = m_listRemoved.GetCount() == 0;
    if (nothingAdded && nothingRemoved) {
        ui::MessageBox(kNothingChanged, ui::MB_OK, this);
        return false;
    }
    if (nothingAdded) m_listAdded.AddString(kNone);
    if (nothingRemoved) m_listRemoved.AddString(kNone);
    return true;
}

void CRenewList::FindNewFiles(const std::string& folder, const std::unordered_set<std::string>& knownPaths) {
    wallist::WalkFolder(folder, m_mainDialog.SUBFOLDER != 0, [&](const std::string& path) {
        if (m_mainDialog.IsWallpaperFile(path) && !knownPaths.contains(path)) {
            m_listAdded.InsertString(-1, path);
            m_mainDialog.AddToList(path);
        }
    });
}
