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

template <typename Maker>
void MirrorFactory::Add(Table<Maker>& table, ui::WindowKind kind, Maker make) {
    if (!table.makers.emplace(kind, make).second) table.claimedTwice.insert(kind);
}

template <typename Maker>
base::Result<Maker> MirrorFactory::Find(const Table<Maker>& table, ui::WindowKind kind, const char* where) {
    const std::string number = std::to_string(static_cast<int>(kind));
    if (table.claimedTwice.contains(kind)) {
        return base::Error{"window kind " + number + " is registered by two mirrors " + where};
    }
    auto it = table.makers.find(kind);
    if (it == table.makers.end()) return base::Error{"no mirror is registered for window kind " + number + " " + where};
    return it->second;
}

void MirrorFactory::AddChild(ui::WindowKind kind, ChildMaker make) { Add(m_children, kind, make); }

void MirrorFactory::AddTopLevel(ui::WindowKind kind, TopLevelMaker make) { Add(m_topLevels, kind, make); }

base::Result<Mirror*> MirrorFactory::MakeChild(QtView& view, ui::Window& window, QWidget* parentWidget,
                                               const DialogUnits& parentUnits) const {
    base::Result<ChildMaker> make = Find(m_children, window.Kind(), "inside another window");
    if (!make) return make.GetError();
    return make.Value()(view, window, parentWidget, parentUnits);
}

base::Result<TopLevelMirror*> MirrorFactory::MakeTopLevel(QtView& view, ui::Window& window) const {
    base::Result<TopLevelMaker> make = Find(m_topLevels, window.Kind(), "as a window of its own");
    if (!make) return make.GetError();
    return make.Value()(view, window);
}

Mirror* MirrorFactory::PrepareControl(Mirror* mirror, const ui::Window& window) {
    QWidget* widget = mirror->Widget();
    widget->setObjectName(QStringLiteral("control%1").arg(window.GetDlgCtrlID()));
    // Tab stops as the template gives them; other controls take the focus only by a click.
    if (widget->focusPolicy() != Qt::NoFocus) {
        widget->setFocusPolicy((window.Style() & ui::WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    return mirror;
}

const MirrorFactory& Mirrors() {
    // Each registration is called by name from here: a static library leaves out an object file
    // nothing refers to, so a mirror file that registered itself from a static initialiser could
    // be missing from one program and present in another. Built on first use, so no static
    // initialisation order is involved.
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

namespace {

template <typename T>
T* Reported(base::Result<T*> made, const ui::Window& window) {
    if (made) return made.Value();
    std::cerr << "tavolin: window " << window.GetDlgCtrlID() << " is not shown: " << made.GetError().message << '\n';
    return nullptr;
}

}  // namespace

Mirror* MakeChildMirror(QtView& view, ui::Window& window, QWidget* parentWidget, const DialogUnits& parentUnits) {
    return Reported(Mirrors().MakeChild(view, window, parentWidget, parentUnits), window);
}

TopLevelMirror* MakeTopLevelMirror(QtView& view, ui::Window& window) {
    return Reported(Mirrors().MakeTopLevel(view, window), window);
}

}  // namespace qtview
