#pragma once

#include "platform/qt/TopLevelMirror.h"

namespace ui {
class FileDialog;
}

namespace qtview {

// The open-file dialog: a window like any dialog's, its standard controls placed where the
// model's layout puts them and the appended dialog below them. Labels, the file-name box, the
// file-type list, Open and Cancel are the controls every dialog has, the file-name box with
// completion of names; the folder box and the list of entries are drawn as a file dialog draws
// them (FolderBoxMirror, FolderEntriesMirror). Every widget is ours, so the program finds its
// Open button where the user sees it.
class FileDialogMirror final : public TopLevelMirror {
public:
    FileDialogMirror(QtView& view, ui::FileDialog& dialog);

    Mirror* AdoptChild(ui::Window& child) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddCompletion();

    bool m_completionAdded = false;
};

class MirrorFactory;
// FileDialogMirror shows the open-file dialog.
void RegisterFileDialogMirror(MirrorFactory& factory);

}  // namespace qtview
