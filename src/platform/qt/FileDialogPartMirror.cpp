#include "platform/qt/FileDialogPartMirror.h"

#include <QEvent>

#include "platform/qt/FileDialogMirror.h"

namespace qtview {

FileDialogPartMirror::FileDialogPartMirror(QtView& view, ui::Window& control, QWidget* part,
                                           FileDialogMirror& dialog)
    : Mirror(view, control, part), m_dialog(&dialog) {}

void FileDialogPartMirror::Sync(ui::Window& window, ui::Change change) {
    if (m_dialog && Widget() != nullptr) m_dialog->SyncPart(window, change);
}

bool FileDialogPartMirror::eventFilter(QObject* watched, QEvent* event) {
    QWidget* part = Widget();
    if (watched == part && event->type() == QEvent::EnabledChange) {
        // A part disabled in its own right (by Qt's rules or ours) carries the forced-disabled
        // flag; one gray only because its parent is gray has none, and is left alone.
        ui::Window* model = Model();
        bool disabledItself = part->testAttribute(Qt::WA_ForceDisabled);
        if (model != nullptr && disabledItself == model->IsWindowEnabled()) part->setEnabled(model->IsWindowEnabled());
    }
    return Mirror::eventFilter(watched, event);
}

}  // namespace qtview
