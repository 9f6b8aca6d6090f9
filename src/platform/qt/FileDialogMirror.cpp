#include "platform/qt/FileDialogMirror.h"

#include "platform/qt/FolderBoxMirror.h"
#include "platform/qt/FolderEntriesMirror.h"
#include "platform/qt/QtTranslations.h"
#include "ui/FileDialog.h"

namespace qtview {

FileDialogMirror::FileDialogMirror(QtView& view, ui::FileDialog& dialog) : TopLevelMirror(view, dialog) {
    // Qt's words (the entries' column titles, their types and sizes) must be in place before
    // the entries are listed.
    LoadQtTranslationsOnce();
}

Mirror* FileDialogMirror::AdoptChild(ui::Window& child) {
    Mirror* mirror = nullptr;
    switch (child.GetDlgCtrlID()) {
        case ui::kFolderBoxId: mirror = new FolderBoxMirror(View(), child, Widget()); break;
        case ui::kFileListId: mirror = new FolderEntriesMirror(View(), child, Widget()); break;
        default: return nullptr;
    }
    mirror->Place(*ContainerUnits(), child.GetLayout());
    return mirror;
}

}  // namespace qtview
