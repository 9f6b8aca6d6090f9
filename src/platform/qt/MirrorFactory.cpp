/*
 * Keeps two tables from window kind to maker function, one for windows shown inside another and
 * one for windows of their own, filled once in Mirrors() by each mirror file's registration
 * function. MakeChildMirror and MakeTopLevelMirror look up the window's kind and run the maker
 * found. On failure they write one line to stderr and return null, so the view only has to test
 * for null. A lookup error is given a phrase saying where the window was to be shown. Controls
 * registered through AddControl also pass through PrepareControl, which names the widget and sets
 * how it takes the focus.
 */
#include "platform/qt/MirrorFactory.h"

#include <iostream>
#include <string>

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
#include "ui/Messages.h"

namespace qtview {

namespace {

// Says where the window was to be shown, after the reason it has no mirror.
base::Error Where(const base::Error& error, const char* where) { return base::Error{error.message + " " + where}; }

// Turns a failed result into null after one stderr line with the window's control id and the
// reason, so callers never see the error itself.
template <typename T>
T* Reported(base::Result<T*> made, const ui::Window& window) {
    if (made) return made.Value();
    std::cerr << "tavolin: window " << window.GetDlgCtrlID() << " is not shown: " << made.GetError().message << '\n';
    return nullptr;
}

}  // namespace

void MirrorFactory::AddChild(ui::WindowKind kind, ChildMaker make) { m_children.Add(kind, make); }

void MirrorFactory::AddTopLevel(ui::WindowKind kind, TopLevelMaker make) { m_topLevels.Add(kind, make); }

base::Result<Mirror*> MirrorFactory::MakeChild(QtView& view, ui::Window& window, QWidget* parentWidget,
                                               const DialogUnits& parentUnits) const {
    base::Result<ChildMaker> make = m_children.Find(window.Kind(), "mirror");
    // Only a failed lookup gets the place appended, which tells a missing child mirror apart from
    // a missing top-level one on the same kind.
    if (!make) return Where(make.GetError(), "inside another window");
    // Whatever the maker returns, success or its own error, passes on unchanged.
    return make.Value()(view, window, parentWidget, parentUnits);
}

base::Result<TopLevelMirror*> MirrorFactory::MakeTopLevel(QtView& view, ui::Window& window) const {
    base::Result<TopLevelMaker> make = m_topLevels.Find(window.Kind(), "mirror");
    if (!make) return Where(make.GetError(), "as a window of its own");
    return make.Value()(view, window);
}

Mirror* MirrorFactory::PrepareControl(Mirror* mirror, const ui::Window& window) {
    QWidget* widget = mirror->Widget();
    // A control with id 1001 gets the object name control1001.
    widget->setObjectName(QStringLiteral("control%1").arg(window.GetDlgCtrlID()));
    // Tab stops as the template gives them; other controls take the focus only by a click.
    if (widget->focusPolicy() != Qt::NoFocus) {
        widget->setFocusPolicy((window.Style() & ui::WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    return mirror;
}

const MirrorFactory& Mirrors() {
    // Called by name, as ui::ControlClasses() calls the control files, so that no mirror file
    // can be left out of a program.
    static const MirrorFactory factory = [] {
        MirrorFactory mirrors;
        RegisterButtonMirror(mirrors);
        RegisterChildDialogMirror(mirrors);
        RegisterComboBoxMirror(mirrors);
        RegisterEditMirror(mirrors);
        RegisterFileDialogMirror(mirrors);
        RegisterGroupBoxMirror(mirrors);
        RegisterHotKeyMirror(mirrors);
        RegisterListBoxMirror(mirrors);
        RegisterStaticMirror(mirrors);
        RegisterTopLevelMirror(mirrors);
        RegisterUpDownMirror(mirrors);
        return mirrors;
    }();
    return factory;
}

Mirror* MakeChildMirror(QtView& view, ui::Window& window, QWidget* parentWidget, const DialogUnits& parentUnits) {
    return Reported(Mirrors().MakeChild(view, window, parentWidget, parentUnits), window);
}

TopLevelMirror* MakeTopLevelMirror(QtView& view, ui::Window& window) {
    return Reported(Mirrors().MakeTopLevel(view, window), window);
}

}  // namespace qtview
