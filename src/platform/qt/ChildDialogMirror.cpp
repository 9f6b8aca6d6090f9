/*
 * Shows a dialog or property page embedded in another window as a plain QWidget panel. The panel
 * is placed with the surrounding window's dialog units, and its children are measured in units
 * from the dialog's own template font.
 */
#include "platform/qt/ChildDialogMirror.h"

#include "platform/qt/MirrorFactory.h"
#include "ui/Dialog.h"

namespace qtview {

namespace {
QFont OwnFont(ui::Window& window) {
    auto* dialog = dynamic_cast<ui::Dialog*>(&window);
    // A window that is not a ui::Dialog gets the "MS Shell Dlg" 8 spec.
    return DialogFont(dialog != nullptr ? dialog->Template().font : ui::FontSpec{"MS Shell Dlg", 8});
}
}  // namespace

ChildDialogMirror::ChildDialogMirror(QtView& view, ui::Window& window, QWidget* parentWidget,
                                     const DialogUnits& parentUnits)
    : Mirror(view, window, new QWidget(parentWidget)), m_parentUnits(parentUnits), m_ownUnits(OwnFont(window)) {
    Widget()->setFont(OwnFont(window));
    // The panel itself takes no focus; focus goes to its controls.
    Widget()->setFocusPolicy(Qt::NoFocus);
    Widget()->setProperty("tavolinBackground", true);
}

void ChildDialogMirror::Sync(ui::Window& window, ui::Change change) {
    // The place is recomputed each time the panel becomes visible, converting its layout with the
    // parent's units rather than its own.
    if (change == ui::Change::Visible && window.IsWindowVisible()) Place(m_parentUnits, window.GetLayout());
    // Its caption is not shown on the panel (a page's caption is its tab's, drawn by the sheet).
    if (change == ui::Change::Text) return;
    Mirror::Sync(window, change);
}

void RegisterChildDialogMirror(MirrorFactory& factory) {
    auto make = [](QtView& view, ui::Window& window, QWidget* parentWidget, const DialogUnits& parentUnits) -> Mirror* {
        return new ChildDialogMirror(view, window, parentWidget, parentUnits);
    };
    factory.AddChild(ui::WindowKind::Dialog, make);
    factory.AddChild(ui::WindowKind::PropertyPage, make);
}

}  // namespace qtview
