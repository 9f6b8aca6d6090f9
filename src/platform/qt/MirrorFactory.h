#pragma once

#include "base/Result.h"
#include "platform/qt/Mirror.h"
#include "ui/KindTable.h"

namespace qtview {

class TopLevelMirror;

// Which mirror shows each kind of window. Each mirror's own source file registers the kinds it
// shows (RegisterButtonMirror in ButtonMirror.cpp ...): controls and dialogs shown inside
// another window as children; dialogs, property sheets and the open-file dialog as windows of
// their own. A kind nobody registered where it is shown, or that two files claim, has no
// mirror: asking for one is an error, never a stand-in widget.
class MirrorFactory {
public:
    // For a child, `parentWidget` holds it, placed in `parentUnits`.
    using ChildMaker = Mirror* (*)(QtView& view, ui::Window& window, QWidget* parentWidget,
                                   const DialogUnits& parentUnits);
    using TopLevelMaker = TopLevelMirror* (*)(QtView& view, ui::Window& window);

    void AddChild(ui::WindowKind kind, ChildMaker make);
    void AddTopLevel(ui::WindowKind kind, TopLevelMaker make);
    // A control of the kind shown by M(view, window, parentWidget); its widget is named after
    // the control's id and takes the focus by Tab only when the template says so.
    template <typename M>
    void AddControl(ui::WindowKind kind) {
        AddChild(kind, [](QtView& view, ui::Window& window, QWidget* parentWidget, const DialogUnits&) -> Mirror* {
            return PrepareControl(new M(view, window, parentWidget), window);
        });
    }

    [[nodiscard]] base::Result<Mirror*> MakeChild(QtView& view, ui::Window& window, QWidget* parentWidget,
                                                  const DialogUnits& parentUnits) const;
    [[nodiscard]] base::Result<TopLevelMirror*> MakeTopLevel(QtView& view, ui::Window& window) const;

private:
    static Mirror* PrepareControl(Mirror* mirror, const ui::Window& window);

    ui::KindTable<ChildMaker> m_children;
    ui::KindTable<TopLevelMaker> m_topLevels;
};

// The mirrors of every kind of window, built on first use from the registration functions of
// the mirror files.
const MirrorFactory& Mirrors();

// The view's way in: the mirror of the window, or null, after one line on stderr that says why
// the window is not shown.
Mirror* MakeChildMirror(QtView& view, ui::Window& window, QWidget* parentWidget, const DialogUnits& parentUnits);
// The mirror (and with it the window) of a top-level window, or null after one line on stderr:
// the open-file dialog draws its folder box and entries in a way of its own, every other window
// is drawn from its controls.
TopLevelMirror* MakeTopLevelMirror(QtView& view, ui::Window& window);

}  // namespace qtview
