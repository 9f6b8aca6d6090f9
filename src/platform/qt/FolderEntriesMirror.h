#pragma once

#include <QListWidget>
#include <QModelIndex>
#include <QTreeView>

#include "platform/qt/Mirror.h"

class QFileSystemModel;

namespace ui {
class FileDialog;
class ListBoxControl;
}

namespace qtview {

// The open-file dialog's list of entries (a list box in the model, one line per entry of the
// folder shown): a table of the folder's entries with their icons, sizes, types and dates, read
// by Qt's file system model in the background. Unless the dialog asks for no places bar, a
// short list of places (home, the root) stands at its left and takes part of its room.
//
// A click selects the entry in the model (ui::input::SelectListItem), a double click or Enter
// opens it (ui::input::ConfirmEntry), Backspace goes up; the selection shown is the model's.
// Entries are matched by name, so the table may be sorted by any column. The folder is shown
// read-only: no renaming, no dragging, no menus of Qt's that would run a loop of their own.
class FolderEntriesMirror final : public Mirror {
public:
    FolderEntriesMirror(QtView& view, ui::Window& list, QWidget* parent);

    void Place(const DialogUnits& units, const ui::Layout& layout) override;
    void Sync(ui::Window& window, ui::Change change) override;
    void OnListChanged(const ui::ListChange& change) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::FileDialog* Dialog() const;
    void ShowFolder();
    void ShowSelection();
    void ShowColumnMenu(const QPoint& position);

    void OnCurrentChanged(const QModelIndex& current);
    void OnActivated(const QModelIndex& index);
    void OnPlaceChosen(QListWidgetItem* item);
    void OpenFolder(const QString& folder);

    // The index of a path among the entries the model lists; -1 when it lists no such entry.
    int EntryIndex(const QString& path) const;

    QTreeView* m_table;
    QFileSystemModel* m_files;
    // Null when the dialog shows no places bar.
    QListWidget* m_places = nullptr;
    QString m_folder;
    // While the table is set from the model, its signals are not the user's.
    bool m_syncing = false;
};

}  // namespace qtview
