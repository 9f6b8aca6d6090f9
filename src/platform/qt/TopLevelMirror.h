#pragma once

#include <QFrame>
#include <QMenu>
#include <QPointer>
#include <QTabBar>

#include "platform/qt/DialogFont.h"
#include "platform/qt/Mirror.h"

namespace qtview {

// A top-level window (dialog, message box, property sheet): a window of its own, its client
// area the template's size in dialog units of the template's font. Its close box, minimising,
// Enter, Esc and its system menu (offered on a right click into the window's empty area, since
// a window manager's menu cannot take our items) all go to the model through ui::input; the
// window only closes, minimises or comes back when the model says so.
//
// A window with an owner is modal to it, as every top-level window the framework opens with
// an owner is, so Qt keeps input away from the owner without graying it. A property sheet also
// has the tab bar of its pages. The open-file dialog's mirror builds on this one.
class TopLevelMirror : public Mirror {
public:
    TopLevelMirror(QtView& view, ui::Window& window);

    const DialogUnits* ContainerUnits() const override { return &m_units; }

    void Sync(ui::Window& window, ui::Change change) override;
    void OnModalStarted();
    // A window was built inside this one (a property page shown for the first time): in a
    // sheet, the Tab key goes from the tab row through the pages' controls, in template order,
    // to OK and キャンセル, as the controls came before the pages were built.
    void ChildBuilt(ui::Window& window);
    // After the controls were built: a message box grows to show all its text.
    void FitContents(ui::Window& window);

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void AfterInput(ui::Window& window) override;
    void SetText(const QString& text) override;

private:
    void ShowWindowState(ui::Window& window);
    void PlaceOnScreen(ui::Window& window);
    void OnWindowStateChanged();
    bool OnContextMenu(const QPoint& position, const QPoint& globalPosition);
    bool OnKey(int key, Qt::KeyboardModifiers modifiers);
    void BuildTabs(ui::Window& sheet);
    void OnTabChanged(int index);
    void OnTabsFocused(Qt::FocusReason reason);

    DialogUnits m_units;
    bool m_placed = false;
    QPointer<QMenu> m_systemMenu;
    QTabBar* m_tabs = nullptr;
    bool m_syncingTabs = false;
};

class MirrorFactory;
// TopLevelMirror shows dialogs, message boxes and property sheets as windows of their own.
void RegisterTopLevelMirror(MirrorFactory& factory);

}  // namespace qtview
