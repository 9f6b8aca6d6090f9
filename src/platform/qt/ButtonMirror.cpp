/*
 * Mirrors a model button in a Qt button. MakeButton picks the widget class by window kind, and a
 * Qt click reaches the model as ui::input::Click. Sync copies the model's check state back onto
 * the widget.
 */
#include "platform/qt/ButtonMirror.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/MirrorFactory.h"
#include "ui/Button.h"
#include "ui/Input.h"

namespace qtview {

namespace {

QAbstractButton* MakeButton(ui::WindowKind kind, QWidget* parent) {
    switch (kind) {
        case ui::WindowKind::CheckBox: return new QCheckBox(parent);
        case ui::WindowKind::RadioButton: {
            auto* radio = new QRadioButton(parent);
            // Groups are the model's business (WS_GROUP), not the parent widget's.
            radio->setAutoExclusive(false);
            return radio;
        }
        default: {
            auto* button = new QPushButton(parent);
            // Auto-default is off, so moving the focus between buttons never changes which one
            // Enter presses; only DefPushButton is the default.
            button->setAutoDefault(false);
            button->setDefault(kind == ui::WindowKind::DefPushButton);
            return button;
        }
    }
}

}  // namespace

ButtonMirror::ButtonMirror(QtView& view, ui::Window& window, QWidget* parent)
    : Mirror(view, window, MakeButton(window.Kind(), parent)),
      m_button(static_cast<QAbstractButton*>(Widget())) {
    QObject::connect(m_button, &QAbstractButton::clicked, this,
                     [this] { Act<ui::Window>([](ui::Window& button) { ui::input::Click(button); }); });
}

void ButtonMirror::Sync(ui::Window& window, ui::Change change) {
    // Only check changes on checkable widgets are handled here. Push buttons, and every other
    // change, go to Mirror::Sync.
    if (change == ui::Change::Check && m_button->isCheckable()) {
        auto* button = dynamic_cast<ui::ButtonControl*>(&window);
        // A window that is not a ButtonControl shows as unchecked.
        bool checked = button != nullptr && button->Check() != 0;
        // The state is set only when it differs, so a matching state emits no toggled signal.
        if (m_button->isChecked() != checked) m_button->setChecked(checked);
        return;
    }
    Mirror::Sync(window, change);
}

void RegisterButtonMirror(MirrorFactory& factory) {
    for (ui::WindowKind kind : {ui::WindowKind::PushButton, ui::WindowKind::DefPushButton, ui::WindowKind::CheckBox,
                                ui::WindowKind::RadioButton}) {
        factory.AddControl<ButtonMirror>(kind);
    }
}

}  // namespace qtview
