/*
 * Turns the file dialog into a folder picker whose file-type and subfolder check boxes start from
 * the values it was given and copy them back when it ends with OK.
 */
#include "wallist/CFolderDialog.h"

#include "res/FolderDialogTemplate.h"
#include "ui/Messages.h"

using namespace res;

// The type check boxes stand in the order of the file types, from IDC_CHECK_BMP on.
static_assert(IDC_CHECK_HTM == IDC_CHECK_BMP + settings::kFileTypeCount - 1);

CFolderDialog::CFolderDialog(ui::Window* parent, platform::Cursor& cursor, const settings::FileTypes& fileTypes,
                             int subFolder)
    : ui::FileDialog("すべてのファイル(*.*)|*.*||", parent),
      m_cursor(cursor),
      m_fileTypes(fileTypes),
      m_bSubFolder(subFolder) {
    m_flags = ui::OFN_READONLY | ui::OFN_HIDEREADONLY | ui::OFN_FILEMUSTEXIST;
    SetTemplate(FolderDialogTemplate());
}

bool CFolderDialog::OnInitDialog() {
    ui::FileDialog::OnInitDialog();
    // The file-type combo and its label are hidden, and the check boxes on the appended dialog are
    // attached by id, the i-th type at IDC_CHECK_BMP plus i.
    HideControl(ui::kFileTypeComboId);
    HideControl(ui::kFileTypeLabelId);
    SetControlText(ui::kFolderLabelId, "フォルダの場所");
    SetControlText(ui::kFileNameLabelId, "選択中のフォルダ名");
    ui::Dialog* choices = AppendedDialog();
    for (int i = 0; i < settings::kFileTypeCount; ++i) {
        m_pTypeCheck[i].Attach(choices->GetDlgItem(IDC_CHECK_BMP + i));
        m_pTypeCheck[i].SetCheck(m_fileTypes[i]);
    }
    m_pSubFolderCheck.Attach(choices->GetDlgItem(IDC_CHECK_SUBFOLDER));
    m_pSubFolderCheck.SetCheck(m_bSubFolder);
    return true;
}

void CFolderDialog::ShowFolderInNameBox() {
    m_strFolderPath = GetFolderPath();
    SetControlText(ui::kFileNameBoxId, m_strFolderPath);
}

void CFolderDialog::OnFileNameChange() { ShowFolderInNameBox(); }

bool CFolderDialog::PointerOnOpenButton() const {
    ui::Window* open = GetStandardControl(ui::IDOK);
    if (open == nullptr) return false;
    std::optional<ui::Rect> rect = m_cursor.ScreenRect(*open);
    if (!rect) return false;
    ui::Point pointer = m_cursor.Position();
    // The rectangle's edges count as on the button.
    return rect->left <= pointer.x && pointer.x <= rect->right && rect->top <= pointer.y && pointer.y <= rect->bottom;
}

void CFolderDialog::OnFolderChange() {
    ShowFolderInNameBox();
    // The first notice for a folder only records it. A second notice with the same path, as when
    // Open is pressed on the folder already shown, ends the dialog only when the pointer is on the
    // Open button.
    if (m_strFolderPath != m_strLastFolder) {
        m_strLastFolder = m_strFolderPath;
        return;
    }
    if (!PointerOnOpenButton()) return;
    SetPathName(m_strFolderPath);
    // EndDialog runs only if the window still exists after OnFileNameOK.
    if (OnFileNameOK() && IsCreated()) EndDialog(ui::IDOK);
}

// Reads the choices: the dialog is about to end with OK, whether by the Open button on the
// folder or by a file confirmed in the list.
bool CFolderDialog::OnFileNameOK() {
    for (int i = 0; i < settings::kFileTypeCount; ++i) m_fileTypes[i] = m_pTypeCheck[i].GetCheck();
    m_bSubFolder = m_pSubFolderCheck.GetCheck();
    return true;
}
