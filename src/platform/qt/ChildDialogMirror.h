#pragma once

#include "platform/qt/Mirror.h"

namespace qtview {

// A dialog shown inside another window (a property page in its sheet, a template appended to
// the open-file dialog): a panel holding the dialog's controls, in the units of the dialog's
// own font. It takes its place from its layout (in the units of the window around it) each
// time it is shown, since the window around it settles where it goes only after creating it.
class ChildDialogMirror final : public Mirror {
public:
    ChildDialogMirror(QtView& view, ui::Window& window, QWidget* parentWidget, const DialogUnits& parentUnits);
    void Sync(ui::Window& window, ui::Change change) override;
    const DialogUnits* ContainerUnits() const override { return &m_ownUnits; }

private:
    DialogUnits m_parentUnits;
    DialogUnits m_ownUnits;
};

class MirrorFactory;
// ChildDialogMirror shows dialogs and property pages inside another window.
void RegisterChildDialogMirror(MirrorFactory& factory);

}  // namespace qtview
