#include "wallist/CFolderDialog.h"

#include "app/CWallpaperApp.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/FolderDialogTemplate.h"
#include "ui/Messages.h"

using namespace res;

namespace {
constexpr int kTypeCheckIds[7] = {IDC_CHECK_BMP, IDC_CHECK_JPG,  IDC_CHECK_JPEG, IDC_CHECK_GIF,
                                  IDC_CHECK_PNG, IDC_CHECK_HTML, IDC_CHECK_HTM};
}

CFolderDialog::CFolderDialog(CWallpaperDlg* mainDialog)
    : ui::FileDialog("すべてのファイル(*.*)|*.*||", mainDialog), m_pMainDlg(mainDialog) {
    m_flags = ui::OFN_READONLY | ui::OFN_HIDEREADONLY | ui::OFN_FILEMUSTEXIST;
    SetTemplate(FolderDialogTemplate());
}

bool CFolderDialog::OnInitDialog() {
    ui::FileDialog::OnInitDialog();
    HideControl(ui::kFileTypeComboId);
    HideControl(ui::kFileTypeLabelId);
    SetControlText(ui::kFolderLabelId, "フォルダの場所");
    SetControlText(ui::kFileNameLabelId, "選択中のフォルダ名");
    ui::Dialog* choices = AppendedDialog();
    for (int i = 0; i < 7; ++i) m_pTypeCheck[i].Attach(choices->GetDlgItem(kTypeCheckIds[i]));
    m_pSubFolderCheck.Attach(choices->GetDlgItem(IDC_CHECK_SUBFOLDER));
    const int values[7] = {m_pMainDlg->BMP, m_pMainDlg->JPG,  m_pMainDlg->JPEG, m_pMainDlg->GIF,
                           m_pMainDlg->PNG, m_pMainDlg->HTML, m_pMainDlg->HTM};
    for (int i = 0; i < 7; ++i) m_pTypeCheck[i].SetCheck(values[i]);
    m_pSubFolderCheck.SetCheck(m_pMainDlg->SUBFOLDER);
    return true;
}

void CFolderDialog::ShowFolderInNameBox() {
    m_strFolderPath = GetFolderPath();
    SetControlText(ui::kFileNameBoxId, m_strFolderPath);
}

void CFolderDialog::OnFileNameChange() { ShowFolderInNameBox(); }

bool CFolderDialog::PointerOnOpenButton() const {
    platform::Cursor& cursor = m_pMainDlg->App().Services().cursor;
    ui::Window* open = GetStandardControl(ui::IDOK);
    if (open == nullptr) return false;
    std::optional<ui::Rect> rect = cursor.ScreenRect(*open);
    if (!rect) return false;
    ui::Point pointer = cursor.Position();
    return rect->left <= pointer.x && pointer.x <= rect->right && rect->top <= pointer.y && pointer.y <= rect->bottom;
}

void CFolderDialog::OnFolderChange() {
    ShowFolderInNameBox();
    if (m_strFolderPath != m_strLastFolder) {
        m_strLastFolder = m_strFolderPath;
        return;
    }
    if (!PointerOnOpenButton()) return;
    SetPathName(m_strFolderPath);
    if (OnFileNameOK() && IsCreated()) EndDialog(ui::IDOK);
}

// Reads the choices: the dialog is about to end with OK, whether by the Open button on the
// folder or by a file confirmed in the list.
bool CFolderDialog::OnFileNameOK() {
    int* results[7] = {&m_bBMP, &m_bJPG, &m_bJPEG, &m_bGIF, &m_bPNG, &m_bHTML, &m_bHTM};
    for (int i = 0; i < 7; ++i) *results[i] = m_pTypeCheck[i].GetCheck();
    m_bSubFolder = m_pSubFolderCheck.GetCheck();
    return true;
}
