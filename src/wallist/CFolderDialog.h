#pragma once

#include <string>

#include "platform/Cursor.h"
#include "settings/FileTypes.h"
#include "ui/Button.h"
#include "ui/FileDialog.h"

// The folder picker: the open-file dialog turned into a chooser of folders, with the
// subfolder and file-type choices below it. The file-name box always shows the folder being
// shown; pressing Open while it does (the same folder opened twice in a row with the pointer
// on the Open button) takes that folder and the choices. Confirming a file by double click
// takes the file's folder and the choices too.
class CFolderDialog : public ui::FileDialog {
public:
    // The check boxes open with the choices given: the FILETYPE values in the order of
    // settings::kFileTypes, and whether subfolders count. `cursor` says where the pointer is.
    CFolderDialog(ui::Window* parent, platform::Cursor& cursor, const settings::FileTypes& fileTypes, int subFolder);

    // After OK: the folder chosen and the choices; until then, the choices given.
    const std::string& FolderPath() const { return m_strFolderPath; }
    const settings::FileTypes& FileTypes() const { return m_fileTypes; }
    int SubFolder() const { return m_bSubFolder; }

protected:
    bool OnInitDialog() override;
    void OnFileNameChange() override;
    void OnFolderChange() override;
    bool OnFileNameOK() override;

private:
    void ShowFolderInNameBox();
    bool PointerOnOpenButton() const;

    platform::Cursor& m_cursor;
    std::string m_strLastFolder;
    std::string m_strFolderPath;
    settings::FileTypes m_fileTypes;
    int m_bSubFolder;
    ui::Button m_pTypeCheck[settings::kFileTypeCount];
    ui::Button m_pSubFolderCheck;
};
