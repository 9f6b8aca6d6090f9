#pragma once

#include <QAbstractButton>

#include "platform/qt/Mirror.h"

namespace qtview {

// Push buttons, check boxes and radio buttons. A click goes to ui::input::Click; the check
// mark always shows the model's state, so Qt's own toggling never outlives the click.
class ButtonMirror final : public Mirror {
public:
    ButtonMirror(QtView& view, ui::Window& window, QWidget* parent);
    void Sync(ui::Window& window, ui::Change change) override;

protected:
    void SetText(const QString& text) override { m_button->setText(text); }

private:
    QAbstractButton* m_button;
};

class MirrorFactory;
// ButtonMirror shows push buttons, check boxes and radio buttons.
void RegisterButtonMirror(MirrorFactory& factory);

}  // namespace qtview
