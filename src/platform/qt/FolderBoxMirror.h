#pragma once

#include <QComboBox>
#include <QStringList>
#include <QToolButton>

#include "platform/qt/Mirror.h"

namespace ui {
class FileDialog;
}

namespace qtview {

// The open-file dialog's folder box (a read-only edit in the model that names the folder
// shown): a drop-down of that folder and the folders above it, then buttons to go back, forward
// and up. Choosing a folder in any of them is ui::input::OpenFolder on the dialog; the box shows
// only what the model opened, so a folder the model refuses is never shown.
//
// Back and forward walk the folders the model has shown while this box lives, in order; the
// history is the view's, the model keeps none. UI thread.
class FolderBoxMirror final : public Mirror {
public:
    FolderBoxMirror(QtView& view, ui::Window& box, QWidget* parent);

    void Place(const DialogUnits& units, const ui::Layout& layout) override;
    void Sync(ui::Window& window, ui::Change change) override;

private:
    void ShowFolder(const QString& folder);
    void ShowButtons();
    void GoTo(const QString& folder);
    void Step(int delta);

    QComboBox* m_path;
    QToolButton* m_back;
    QToolButton* m_forward;
    QToolButton* m_up;
    QStringList m_history;
    int m_historyAt = -1;
    // While back or forward is under way, the folder it reaches is no new step in the history.
    bool m_stepping = false;
    bool m_syncing = false;
};

}  // namespace qtview
