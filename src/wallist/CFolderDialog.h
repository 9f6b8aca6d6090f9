#pragma once

#include <string>

#include "ui/Button.h"
#include "ui/FileDialog.h"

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
    int m_bBMP = 0;
    int m_bJPG = 0;
    int m_bJPEG = 0;
    int m_bGIF = 0;
    int m_bPNG = 0;
    int m_bHTML = 0;
    int m_bHTM = 0;
    int m_bSubFolder = 0;
    ui::Button m_pTypeCheck[7];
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
