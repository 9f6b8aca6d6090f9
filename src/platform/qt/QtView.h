#pragma once

#include <QPointer>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>

#include "ui/Menu.h"
#include "ui/View.h"

class QMenu;
class QThread;
class QWidget;

namespace qtview {

class DialogUnits;
class Mirror;

// The view of the real program: a Qt widget for every window of the framework. Top-level
// windows and their controls are built from the models when the framework announces them
// (placed in dialog units of the template's font), kept in step with every change, and the
// user's actions come back only through ui::input; when the framework refuses one, the widget
// is set back to what the model holds.
//
// The view also does the UI thread's waiting: WaitForEvents lets Qt process its events until
// one arrives, Wake is called or the next timer of the framework is due, so that the
// framework's own (nested) loops drive Qt, never the other way round. Nothing here runs a Qt
// event loop of its own (no exec), so the framework's loop keeps running under every window
// and menu.
//
// Construct after the QApplication, on its thread; everything but Wake runs on that thread.
class QtView final : public ui::View {
public:
    QtView();
    ~QtView() override;
    QtView(const QtView&) = delete;
    QtView& operator=(const QtView&) = delete;

    // The widget that shows the window, while both exist; null otherwise.
    QWidget* WidgetOf(const ui::Window& window) const;

    void WindowCreated(ui::Window& window) override;
    void WindowDestroyed(ui::Window& window) override;
    void WindowChanged(ui::Window& window, ui::Change change) override;
    void ListChanged(ui::ListBoxControl& list, const ui::ListChange& change) override;
    void ModalStarted(ui::Window& window) override;
    void ModalEnded(ui::Window& window) override;
    void PopupMenuOpened(ui::PopupMenuSession& session) override;
    void PopupMenuClosed(ui::PopupMenuSession& session) override;
    void WaitForEvents(std::optional<ui::TimePoint> deadline) override;
    void Wake() override;
    void PollEvents() override;

    // For the mirrors.
    Mirror* MirrorOf(ui::WindowHandle handle) const;
    // A mirror deleted by Qt before its window went.
    void DropMirror(ui::WindowHandle handle, Mirror* mirror);
    // Brings the window's widget in line with its model the next time the loop is idle, when
    // the messages the user's action posted have been handled.
    void SyncWhenIdle(ui::WindowHandle handle);

    // The next popup menu `owner` opens goes to `show` instead of opening at the pointer: a
    // menu that something else puts on screen, such as a tray icon's menu that the desktop's
    // panel reads over D-Bus, takes the items and their graying from it. The session is
    // dismissed right after, so the owner goes on at once; `show` sees to the commands chosen
    // later. A later hand-over for the same owner replaces this one.
    using PopupMenuTaker = std::function<void(const ui::Menu& menu)>;
    void HandOverNextPopupMenu(ui::WindowHandle owner, PopupMenuTaker show);

    // Marks a call from a widget's event into the framework. Widgets are deleted only while
    // none is running, so a nested loop never deletes the widget whose event started it.
    class InputScope {
    public:
        explicit InputScope(QtView& view) : m_view(view) { ++m_view.m_inputDepth; }
        ~InputScope() { --m_view.m_inputDepth; }
        InputScope(const InputScope&) = delete;
        InputScope& operator=(const InputScope&) = delete;

    private:
        QtView& m_view;
    };

private:
    Mirror* Build(ui::Window& window, QWidget* parentWidget, const DialogUnits& parentUnits);
    void BuildChildren(ui::Window& window, Mirror& container);
    void LinkMnemonics(ui::Window& window);
    void Forget(ui::Window& window);
    void SyncPending();
    void ClosePopupMenu();

    std::unordered_map<ui::WindowHandle, Mirror*> m_mirrors;
    std::set<ui::WindowHandle> m_syncWhenIdle;
    int m_inputDepth = 0;

    QThread* m_guiThread;
    QTimer m_deadline;
    std::atomic<bool> m_wakePending{false};

    std::unordered_map<ui::WindowHandle, PopupMenuTaker> m_popupMenuTakers;
    QPointer<QMenu> m_popupMenu;
    ui::PopupMenuSession* m_popupSession = nullptr;
    unsigned m_popupSerial = 0;
};

}  // namespace qtview
