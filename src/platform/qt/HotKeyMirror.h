#pragma once

#include "platform/qt/HotKeyField.h"
#include "platform/qt/Mirror.h"

namespace qtview {

// A hot key control: the user's key combination goes to ui::input::SetHotKey; the field
// shows the name of the model's value.
class HotKeyMirror final : public Mirror {
public:
    HotKeyMirror(QtView& view, ui::Window& window, QWidget* parent);
    void Sync(ui::Window& window, ui::Change change) override;

private:
    HotKeyField* m_field;
};

class MirrorFactory;
// HotKeyMirror shows hot key controls.
void RegisterHotKeyMirror(MirrorFactory& factory);

}  // namespace qtview
