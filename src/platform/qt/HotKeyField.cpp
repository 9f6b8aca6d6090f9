#include "platform/qt/HotKeyField.h"

#include <QKeyEvent>

#include "platform/qt/Text.h"
#include "platform/qt/VirtualKeys.h"
#include "ui/HotKey.h"
#include "ui/Messages.h"

namespace qtview {

ui::WORD HotKeyModifiers(Qt::KeyboardModifiers modifiers) {
    ui::WORD flags = 0;
    if (modifiers & Qt::ShiftModifier) flags |= ui::HOTKEYF_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= ui::HOTKEYF_CONTROL;
    if (modifiers & Qt::AltModifier) flags |= ui::HOTKEYF_ALT;
    return flags;
}

HotKeyField::HotKeyField(QWidget* parent) : QLineEdit(parent) {
    // The text is a name, not something to edit, paste or drop into.
    setReadOnly(true);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    ShowValue(0);
}

void HotKeyField::ShowValue(ui::WORD value) {
    m_value = value;
    setText(ToQString(ui::HotKeyName(value)));
}

bool HotKeyField::KeepsDialogMeaning(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
           key == Qt::Key_Escape;
}

bool HotKeyField::event(QEvent* event) {
    // Every combination belongs to the field while it has the focus, even one that is a
    // shortcut or a mnemonic elsewhere in the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!KeepsDialogMeaning(key->key())) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void HotKeyField::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    if (KeepsDialogMeaning(key)) {
        event->ignore();
        return;
    }
    event->accept();
    ui::WORD modifiers = HotKeyModifiers(event->modifiers());
    if (IsModifierKey(key)) {
        setText(ToQString(ui::HotKeyName(static_cast<ui::WORD>(modifiers << 8))));
        return;
    }
    ui::WORD virtualKey = VirtualKeyFromQt(key, (event->modifiers() & Qt::KeypadModifier) != 0);
    if (virtualKey == 0) return;
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && modifiers == 0) virtualKey = 0;
    if (m_onKey) m_onKey(virtualKey, modifiers);
}

void HotKeyField::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    // Modifiers let go without a key: the field shows the value it holds again.
    if (IsModifierKey(event->key())) ShowValue(m_value);
}

}  // namespace qtview
