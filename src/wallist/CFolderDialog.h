#pragma once

#include <string>

#include "ui/Button.h"
#include "ui/FileDialog.h"
#include "wallist/FileTypes.h"

class CWallpaperDlg;

// The folder picker: the open-file dialog turned into a chooser of folders, with the
// subfolder and file-type choices below it. The file-name box always shows the folder being
// shown; pressing Open while it does (the same folder opened twice in a row with the pointer
// on the Open button) takes that folder and the choices. Confirming a file by double click
// takes the file's folder and the choices too.
class CFolderDialog : public ui::FileDialog {
public:
    explicit CFolderDialog(CWallpaperDlg* mainDialog);

    std::string m_strLastFolder;
    std::string m_strFolderPath;
    CWallpaperDlg* m_pMainDlg;
    // The choices as the dialog ended with OK: the FILETYPE values in the order of
    // wallist::kFileTypes, and whether subfolders count.
    wallist::FileTypes m_fileTypes{};
    int m_bSubFolder = 0;
    ui::Button m_pTypeCheck[wallist::kFileTypeCount];
    ui::Button m_pSubFolderCheck;

protected:
    bool OnInitDialog() override;
    void OnFileNameChange() override;
    void OnFolderChange() override;
    bool OnFileNameOK() override;

private:
    void ShowFolderInNameBox();
    bool PointerOnOpenButton() const;
};
