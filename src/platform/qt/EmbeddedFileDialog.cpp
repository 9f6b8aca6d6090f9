#include "platform/qt/EmbeddedFileDialog.h"

#include <QDialogButtonBox>

namespace qtview {

EmbeddedFileDialog::EmbeddedFileDialog(QWidget* parent) : QFileDialog(parent) {
    // First of all: the widgets exist only while the desktop's own dialog is not in use.
    setOption(QFileDialog::DontUseNativeDialog);
    setWindowFlags(Qt::Widget);
}

// Qt calls these from its Open and Cancel buttons (through the button box), from Enter in the
// file-name box and from Esc.
void EmbeddedFileDialog::accept() {
    if (onOpen) onOpen(qobject_cast<QDialogButtonBox*>(sender()) != nullptr ? By::Button : By::Key);
}

void EmbeddedFileDialog::reject() {
    if (onCancel) onCancel(qobject_cast<QDialogButtonBox*>(sender()) != nullptr ? By::Button : By::Key);
}

void EmbeddedFileDialog::done(int) {}

}  // namespace qtview
