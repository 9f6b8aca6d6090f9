#pragma once

#include <QLineEdit>
#include <functional>

#include "ui/Types.h"

namespace qtview {

// The widget of a hot key control: shows a key combination by name and turns each key the
// user presses (with Shift, Ctrl, Alt) into a virtual-key code and HOTKEYF_ flags for its
// handler. Backspace or Delete alone clear it; Tab, Enter and Esc keep their meaning in the
// dialog. While modifiers are held alone they are shown, as a combination being typed.
class HotKeyField final : public QLineEdit {
public:
    using KeyHandler = std::function<void(ui::WORD virtualKey, ui::WORD modifiers)>;

    explicit HotKeyField(QWidget* parent);

    void SetKeyHandler(KeyHandler handler) { m_onKey = std::move(handler); }
    void ShowValue(ui::WORD value);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    static bool KeepsDialogMeaning(int key);

    KeyHandler m_onKey;
    ui::WORD m_value = 0;
};

// HOTKEYF_ flags of Qt keyboard modifiers.
ui::WORD HotKeyModifiers(Qt::KeyboardModifiers modifiers);

}  // namespace qtview
