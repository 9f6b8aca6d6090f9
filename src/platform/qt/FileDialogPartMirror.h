#pragma once

#include <QPointer>

#include "platform/qt/Mirror.h"

namespace qtview {

class FileDialogMirror;

// A standard control of the open-file dialog, shown by a part of Qt's file dialog widget (its
// Open button, its file-name box, a label) instead of a widget of its own. The open-file
// dialog's mirror knows what each part shows of its control. A part is enabled as its control
// is, also when Qt enables or disables it by its own rules (Qt would gray Open while the
// file-name box names the folder shown, which is just when the program wants it pressed).
class FileDialogPartMirror final : public Mirror {
public:
    FileDialogPartMirror(QtView& view, ui::Window& control, QWidget* part, FileDialogMirror& dialog);

    void Sync(ui::Window& window, ui::Change change) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<FileDialogMirror> m_dialog;
};

}  // namespace qtview
