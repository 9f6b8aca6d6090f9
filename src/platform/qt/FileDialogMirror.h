#pragma once

#include <QString>
#include <QStringList>

#include "platform/qt/EmbeddedFileDialog.h"
#include "platform/qt/TopLevelMirror.h"

class QAbstractItemView;
class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QModelIndex;
class QPushButton;

namespace ui {
class FileDialog;
}

namespace qtview {

// The open-file dialog, drawn with Qt's own file dialog widget where the standard controls
// would be, and the appended dialog below it as a panel of its own controls, both at the
// places the window's layout gives them.
//
// The Qt widget shows the model and decides nothing. Open, Cancel, Enter and Esc, the entry
// the user selects or double-clicks, the folder the user goes to and what the user types in
// the file-name box all reach the model through ui::input; the widget follows the model's
// folder, file-name box, file types, labels and the visibility of its standard controls. Each
// standard control keeps a mirror on the part of the widget that shows it, so the view finds
// Qt's Open button as the model's Open (the program asks where it is on the screen).
//
// What would make Qt's widget run an event loop of its own (its context menus, dragging
// entries, its questions before deleting) is switched off; the folder is shown read-only.
class FileDialogMirror final : public TopLevelMirror {
public:
    FileDialogMirror(QtView& view, ui::FileDialog& dialog);

    Mirror* AdoptChild(ui::Window& child) override;
    // Shows one change of a standard control on its part.
    void SyncPart(ui::Window& control, ui::Change change);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpFileDialog(ui::FileDialog& dialog);
    QWidget* PartFor(int id) const;

    // From the model to the widget.
    void ShowPartText(int id, const QString& text);
    void ShowFolder();
    void ShowFileName();
    void ShowSelection();
    void ShowFileTypes();
    void ShowFileType();

    // From the user to the model.
    void OnOpen(EmbeddedFileDialog::By by);
    void OnCancel(EmbeddedFileDialog::By by);
    void OnFolderEntered(const QString& path);
    void OnCurrentChanged(const QString& path);
    void OnActivated(const QModelIndex& index);
    void OnNameEdited(const QString& text);
    void OnFileTypeChosen(int index);

    // The index of a path among the entries the model lists; -1 when it lists no such entry.
    int EntryIndex(const QString& path) const;

    EmbeddedFileDialog* m_files;
    QLineEdit* m_nameEdit;
    QComboBox* m_typeCombo;
    QPushButton* m_open;
    QPushButton* m_cancel;
    QAbstractItemView* m_entries;
    QFileSystemModel* m_fileSystem;
    // Holds the parts Qt's widget turned out not to have, unshown.
    QWidget* m_unshown;
    QStringList m_nameFilters;
    // While the widget is set from the model, its signals are not the user's.
    bool m_syncing = false;
};

class MirrorFactory;
// FileDialogMirror shows the open-file dialog.
void RegisterFileDialogMirror(MirrorFactory& factory);

}  // namespace qtview
