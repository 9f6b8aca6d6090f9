#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"
#include "ui/Dialog.h"
#include "ui/DialogTemplate.h"
#include "ui/ModalWindow.h"

namespace ui {

// Ids of the open-file dialog's standard controls, which a derived dialog may hide or relabel.
inline constexpr int kFileTypeLabelId = 1089;   // label of the file-type list
inline constexpr int kFileNameLabelId = 1090;   // label of the file-name box
inline constexpr int kFolderLabelId = 1091;     // label of the folder being shown
inline constexpr int kFileListId = 1120;        // the folder's entries
inline constexpr int kFileTypeComboId = 1136;   // the file-type list
inline constexpr int kFolderBoxId = 1137;       // the folder being shown
inline constexpr int kFileNameBoxId = 1148;     // the file-name box

inline constexpr unsigned OFN_READONLY = 0x0001;
inline constexpr unsigned OFN_HIDEREADONLY = 0x0004;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;
inline constexpr unsigned OFN_EX_NOPLACESBAR = 0x0001;

// The open-file dialog: it shows one folder at a time (its entries, folders first), a
// file-name box, a file-type list, Open and Cancel, and an optional dialog template appended
// below them, created as a child when the dialog opens.
//
// Open with the file-name box naming a folder (by full path, or relative to the folder shown)
// opens that folder; naming an existing file ends the dialog with IDOK once OnFileNameOK
// accepts it. A derived class follows the user through OnFolderChange (a folder was opened,
// also the first one) and OnFileNameChange (the selected entry changed). It runs as every
// modal window does (see ModalWindow). UI thread only.
class FileDialog : public ModalWindow {
public:
    FileDialog(std::string filter, Window* parent);
    ~FileDialog() override;

    // Set-up before DoModal.
    std::string m_title;
    std::string m_initialDir;
    int m_filterIndex = 1;
    unsigned m_flags = 0;
    unsigned m_flagsEx = 0;
    void SetTemplate(const DialogTemplate& appended);

    // The folder shown, and the full path the dialog ended with.
    const std::string& GetFolderPath() const { return m_folder; }
    const std::string& GetPathName() const { return m_pathName; }

    struct Entry {
        std::string name;
        bool isDirectory = false;
    };
    const std::vector<Entry>& Entries() const { return m_entries; }

    // Operations on the standard controls.
    Window* GetStandardControl(int id) const { return Window::GetDlgItem(id); }
    void HideControl(int id);
    void SetControlText(int id, const std::string& text);
    // The appended dialog, while the file dialog is open.
    Dialog* AppendedDialog() const { return m_appended.get(); }

    // What the user does (called by ui::input).
    void OpenFolder(const std::string& folder);
    void SelectEntry(int index);
    void ConfirmEntry(int index);
    void PressOpen();

protected:
    // The appended dialog was created and the standard controls exist.
    virtual bool OnInitDialog() { return true; }
    virtual void OnFileNameChange() {}
    virtual void OnFolderChange() {}
    // Whether the name in the file-name box may end the dialog.
    virtual bool OnFileNameOK() { return true; }
    void SetPathName(std::string path) { m_pathName = std::move(path); }

    bool ProcessMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    base::Status BuildModal() override;
    void AfterModal() override { m_appended.reset(); }

private:
    base::Status CreateDialogWindow();
    void LoadEntries();
    std::string Resolve(const std::string& name) const;
    void AcceptFile(const std::string& path);

    std::string m_filter;
    std::unique_ptr<DialogTemplate> m_appendedTemplate;
    std::unique_ptr<Dialog> m_appended;
    std::string m_folder;
    std::string m_pathName;
    std::vector<Entry> m_entries;
};

// The layout of the standard part, in dialog units; the appended template goes below it.
inline constexpr int kFileDialogWidth = 332;
inline constexpr int kFileDialogStandardHeight = 162;

}  // namespace ui
