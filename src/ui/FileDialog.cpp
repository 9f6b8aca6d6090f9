/*
 * Runs the open-file dialog. BuildModal clears the last path and creates the standard controls,
 * plus any appended template as a child below them. It then calls OnInitDialog, opens the start
 * folder and focuses the first tab stop. The folder's entries sit in m_entries in the same order
 * as the list box rows, so a list index picks an entry directly. Clicks and list notifications
 * arrive in ProcessMessageMap and go to PressOpen, SelectEntry and ConfirmEntry. A file ends the
 * dialog through AcceptFile once OnFileNameOK agrees.
 */
#include "ui/FileDialog.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/Collation.h"
#include "base/FileSystem.h"
#include "ui/ListBox.h"
#include "ui/MessageBox.h"
#include "ui/Messages.h"

namespace ui {

namespace {

// The standard part, in dialog units; appended templates go below it.
const ControlTemplate kStandardControls[] = {
    {kFolderLabelId, WindowKind::Label, "ファイルの場所(&I):", 6, 8, 52, 8, 0, 0},
    {kFolderBoxId, WindowKind::Edit, "", 60, 6, 266, 12, ES_READONLY | ES_AUTOHSCROLL | WS_BORDER, 0},
    {kFileListId, WindowKind::ListBox, "", 6, 24, 320, 96, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0},
    {kFileNameLabelId, WindowKind::Label, "ファイル名(&N):", 6, 128, 52, 8, 0, 0},
    {kFileNameBoxId, WindowKind::Edit, "", 60, 126, 200, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0},
    {kFileTypeLabelId, WindowKind::Label, "ファイルの種類(&T):", 6, 146, 52, 8, 0, 0},
    {kFileTypeComboId, WindowKind::ComboBox, "", 60, 144, 200, 12, WS_TABSTOP, 0},
    {IDOK, WindowKind::DefPushButton, "開く(&O)", 270, 125, 56, 14, WS_TABSTOP, 0},
    {IDCANCEL, WindowKind::PushButton, "キャンセル", 270, 143, 56, 14, WS_TABSTOP, 0},
};

// For example, "/home/a/../b/" becomes "/home/b"; trailing slashes are removed, but a lone "/"
// stays.
std::string NormalFolder(const std::string& folder) {
    std::string normal = std::filesystem::path(folder).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

// Returns the wanted folder when it exists, else $HOME when that exists, else the root.
std::string StartFolder(const std::string& wanted) {
    if (!wanted.empty() && base::IsDirectory(wanted)) return wanted;
    const char* home = std::getenv("HOME");
    if (home != nullptr && base::IsDirectory(home)) return home;
    return "/";
}

// The descriptions of a "description|pattern|..." filter, for the file-type list.
std::vector<std::string> FilterDescriptions(const std::string& filter) {
    // Splits on '|' and takes every other part as a description; for example, "Text|*.txt|All|*.*"
    // gives "Text" and "All". An unpaired last part and empty descriptions are dropped.
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < filter.size()) {
        size_t end = filter.find('|', start);
        if (end == std::string::npos) end = filter.size();
        parts.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    std::vector<std::string> descriptions;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (!parts[i].empty()) descriptions.push_back(parts[i]);
    }
    return descriptions;
}

}  // namespace

FileDialog::FileDialog(std::string filter, Window* parent)
    : ModalWindow(WindowKind::FileDialog, parent), m_filter(std::move(filter)) {}

FileDialog::~FileDialog() {
    if (IsCreated()) Window::DestroyWindow();
}

void FileDialog::SetTemplate(const DialogTemplate& appended) {
    m_appendedTemplate = std::make_unique<DialogTemplate>(appended);
}

base::Status FileDialog::CreateDialogWindow() {
    int appendedHeight = m_appendedTemplate ? m_appendedTemplate->cy : 0;
    CreateParams params;
    params.parent = Owner();
    params.text = m_title.empty() ? "開く" : m_title;
    params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    // The window grows by the appended template's height, since that template sits below the
    // standard part.
    params.layout = {0, 0, kFileDialogWidth, kFileDialogStandardHeight + appendedHeight};
    if (base::Status created = CreateWithControls(params, kStandardControls); !created) return created;
    if (m_appendedTemplate) {
        m_appended = std::make_unique<Dialog>(*m_appendedTemplate);
        // The appended dialog is a child placed at the standard part's height and is announced
        // with its parent by the Announce below.
        base::Status appended = m_appended->CreateFromTemplate(this, true, {0, kFileDialogStandardHeight, 0, 0},
                                                                Dialog::Announcement::WithParent);
        if (!appended) return base::Error{"open-file dialog: " + appended.GetError().message};
        m_appended->ShowWindow(SW_SHOW);
    }
    Announce();
    for (const std::string& description : FilterDescriptions(m_filter)) {
        GetDlgItem(kFileTypeComboId)->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&description));
    }
    // m_filterIndex counts from 1, so 1 selects the first type, and 0 or less also selects the
    // first.
    GetDlgItem(kFileTypeComboId)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(std::max(0, m_filterIndex - 1)));
    return {};
}

base::Status FileDialog::BuildModal() {
    m_pathName.clear();
    if (base::Status created = CreateDialogWindow(); !created) return created;
    // OnInitDialog runs before the first folder opens, so the first OnFolderChange reaches a
    // derived class that is already set up.
    OnInitDialog();
    OpenFolder(StartFolder(m_initialDir));
    FocusFirstTabStop();
    return {};
}

void FileDialog::HideControl(int id) {
    if (Window* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
}

void FileDialog::SetControlText(int id, const std::string& text) {
    if (Window* control = GetDlgItem(id)) control->SetWindowText(text);
}

void FileDialog::LoadEntries() {
    m_entries.clear();
    // A folder that cannot be listed shows as empty.
    base::Result<std::vector<base::DirEntry>> listing = base::ListDirectory(m_folder);
    if (listing) {
        for (const base::DirEntry& entry : listing.Value()) {
            // Hidden names stay hidden, as file managers keep them.
            if (!entry.name.empty() && entry.name[0] != '.') m_entries.push_back({entry.name, entry.isDirectory});
        }
    }
    const base::Collator& collator = base::Collator::Shared();
    // Folders come first, then entries in collation order. The sort is stable, so equal names keep
    // their listing order. The rows below follow this order, so a row index equals an entry index.
    std::stable_sort(m_entries.begin(), m_entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.isDirectory != b.isDirectory) return a.isDirectory;
        return collator.Compare(a.name, b.name) < 0;
    });
    std::vector<std::string> names;
    // Folder rows get a trailing slash, while the entries keep the bare name.
    for (const Entry& entry : m_entries) names.push_back(entry.isDirectory ? entry.name + "/" : entry.name);
    ListBox list(GetDlgItem(kFileListId));
    list.ResetContent();
    list.AppendStrings(names);
}

std::string FileDialog::Resolve(const std::string& name) const {
    // A name starting with '/' is absolute; any other name is joined to the folder shown.
    if (!name.empty() && name[0] == '/') return name;
    return base::JoinPath(m_folder, name);
}

void FileDialog::OpenFolder(const std::string& folder) {
    std::string normal = NormalFolder(folder);
    // A path that is not a folder leaves the current folder and list unchanged.
    if (!base::IsDirectory(normal)) return;
    m_folder = normal;
    SetControlText(kFolderBoxId, m_folder);
    LoadEntries();
    OnFolderChange();
}

void FileDialog::SelectEntry(int index) {
    // Out-of-range indexes, such as -1 for no selection, are ignored.
    if (index < 0 || index >= static_cast<int>(m_entries.size())) return;
    ListBox(GetDlgItem(kFileListId)).SetCurSel(index);
    SetControlText(kFileNameBoxId, m_entries[index].name);
    OnFileNameChange();
}

void FileDialog::ConfirmEntry(int index) {
    if (index < 0 || index >= static_cast<int>(m_entries.size())) return;
    // The entry is copied because opening a folder reloads m_entries.
    const Entry entry = m_entries[index];
    if (entry.isDirectory) {
        OpenFolder(base::JoinPath(m_folder, entry.name));
        return;
    }
    SelectEntry(index);
    AcceptFile(base::JoinPath(m_folder, entry.name));
}

void FileDialog::AcceptFile(const std::string& path) {
    // The path is stored before OnFileNameOK so that an override can read GetPathName; when the
    // override refuses, the dialog stays open.
    m_pathName = path;
    if (OnFileNameOK()) EndDialog(IDOK);
}

void FileDialog::PressOpen() {
    std::string name = GetDlgItem(kFileNameBoxId)->GetWindowText();
    if (name.empty()) return;
    std::string path = Resolve(name);
    if (base::IsDirectory(path)) {
        OpenFolder(path);
    } else if (base::PathExists(path) || (m_flags & OFN_FILEMUSTEXIST) == 0) {
        AcceptFile(path);
    } else {
        MessageBox(name + "\nファイルが見つかりません。\nファイル名を確認してください。", MB_OK, this);
    }
}

bool FileDialog::ProcessMessageMap(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_COMMAND) return false;
    // Every WM_COMMAND gets result 0, whether it is handled or not.
    result = 0;
    WORD id = LoWord(wParam);
    WORD code = HiWord(wParam);
    if (id == IDOK && code == BN_CLICKED) {
        PressOpen();
        return true;
    }
    if (id == IDCANCEL && code == BN_CLICKED) {
        EndDialog(IDCANCEL);
        return true;
    }
    if (id == kFileListId && code == LBN_SELCHANGE) {
        SelectEntry(ListBox(GetDlgItem(kFileListId)).GetCurSel());
        return true;
    }
    if (id == kFileListId && code == LBN_DBLCLK) {
        ConfirmEntry(ListBox(GetDlgItem(kFileListId)).GetCurSel());
        return true;
    }
    return false;
}

}  // namespace ui
