/*
 * Pairs a HotKeyField with a hot key control. Each key the field reports goes through Act to
 * ui::input::SetHotKey, and the model's Value changes come back as the name the field shows. Text
 * changes are dropped; the rest go to Mirror::Sync.
 */
#include "platform/qt/HotKeyMirror.h"

#include "platform/qt/MirrorFactory.h"
#include "ui/HotKey.h"
#include "ui/Input.h"

namespace qtview {

HotKeyMirror::HotKeyMirror(QtView& view, ui::Window& window, QWidget* parent)
    : Mirror(view, window, new HotKeyField(parent)), m_field(static_cast<HotKeyField*>(Widget())) {
    // Backspace or Delete alone arrive here as virtual key 0, so the model is asked to clear the
    // hot key.
    m_field->SetKeyHandler([this](ui::WORD virtualKey, ui::WORD modifiers) {
        Act<ui::HotKeyControl>(
            [&](ui::HotKeyControl& control) { ui::input::SetHotKey(control, virtualKey, modifiers); });
    });
}

void HotKeyMirror::Sync(ui::Window& window, ui::Change change) {
    if (change == ui::Change::Value) {
        // A window that is not a HotKeyControl changes nothing here.
        if (auto* control = dynamic_cast<ui::HotKeyControl*>(&window)) m_field->ShowValue(control->Value());
        return;
    }
    // The text of the window is not what the field shows.
    if (change == ui::Change::Text) return;
    Mirror::Sync(window, change);
}

void RegisterHotKeyMirror(MirrorFactory& factory) {
    factory.AddControl<HotKeyMirror>(ui::WindowKind::HotKey);
}

}  // namespace qtview
