#include "platform/qt/MirrorFactory.h"

#include "platform/qt/ButtonMirror.h"
#include "platform/qt/ChildDialogMirror.h"
#include "platform/qt/ComboBoxMirror.h"
#include "platform/qt/EditMirror.h"
#include "platform/qt/FileDialogMirror.h"
#include "platform/qt/GroupBoxMirror.h"
#include "platform/qt/HotKeyMirror.h"
#include "platform/qt/ListBoxMirror.h"
#include "platform/qt/StaticMirror.h"
#include "platform/qt/TopLevelMirror.h"
#include "platform/qt/UpDownMirror.h"
#include "ui/FileDialog.h"
#include "ui/Messages.h"

namespace qtview {

Mirror* MakeChildMirror(QtView& view, ui::Window& window, QWidget* parentWidget, const DialogUnits& parentUnits) {
    Mirror* mirror = nullptr;
    switch (window.Kind()) {
        case ui::WindowKind::PropertyPage:
        case ui::WindowKind::Dialog: return new ChildDialogMirror(view, window, parentWidget, parentUnits);
        case ui::WindowKind::ListBox: mirror = new ListBoxMirror(view, window, parentWidget); break;
        case ui::WindowKind::Edit: mirror = new EditMirror(view, window, parentWidget); break;
        case ui::WindowKind::PushButton:
        case ui::WindowKind::DefPushButton:
        case ui::WindowKind::CheckBox:
        case ui::WindowKind::RadioButton: mirror = new ButtonMirror(view, window, parentWidget); break;
        case ui::WindowKind::GroupBox: mirror = new GroupBoxMirror(view, window, parentWidget); break;
        case ui::WindowKind::HotKey: mirror = new HotKeyMirror(view, window, parentWidget); break;
        case ui::WindowKind::UpDown: mirror = new UpDownMirror(view, window, parentWidget); break;
        case ui::WindowKind::ComboBox: mirror = new ComboBoxMirror(view, window, parentWidget); break;
        case ui::WindowKind::Label:
        case ui::WindowKind::Icon:
        default: mirror = new StaticMirror(view, window, parentWidget); break;
    }
    QWidget* widget = mirror->Widget();
    widget->setObjectName(QStringLiteral("control%1").arg(window.GetDlgCtrlID()));
    // Tab stops as the template gives them; other controls take the focus only by a click.
    if (widget->focusPolicy() != Qt::NoFocus) {
        widget->setFocusPolicy((window.Style() & ui::WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    return mirror;
}

TopLevelMirror* MakeTopLevelMirror(QtView& view, ui::Window& window) {
    if (auto* files = dynamic_cast<ui::FileDialog*>(&window)) return new FileDialogMirror(view, *files);
    return new TopLevelMirror(view, window);
}

}  // namespace qtview
