#pragma once

#include <optional>

#include "ui/Clock.h"
#include "ui/Types.h"

namespace ui {

class Window;
class ListBoxControl;
class PopupMenuSession;

// What about a window changed, so a view can mirror it.
enum class Change {
    Text,       // the window's text or caption
    Enabled,
    Visible,    // shown, hidden, minimised or restored
    Check,      // a check box's or radio button's state
    Selection,  // a list box's or combo box's selected item
    Items,      // a combo box's items
    Value,      // hot key value, up-down position or range
    Focus,      // the window received the focus
    ActivePage, // a property sheet switched pages
    Icon,       // the window's icon
};

// How a list box's items changed. `index` is where, `count` how many (Inserted only).
struct ListChange {
    enum class Kind { Inserted, Removed, Reset } kind = Kind::Reset;
    int index = 0;
    int count = 0;
};

// The thing that shows windows to a user and turns the user's actions into input (see
// ui/Input.h). The framework keeps all state in its window models and tells the view what
// changed; the view never decides anything itself. All calls come on the UI thread, except
// Wake, which any thread may call.
//
// The view also owns the UI thread's waiting: the message loop calls WaitForEvents when it has
// nothing to do, and the view returns when its own input arrived, when Wake was called, or at
// the deadline (a time on the runtime's clock).
class View {
public:
    virtual ~View() = default;

    // A top-level window and all its children were created; or a child created later
    // (a property page on first showing).
    virtual void WindowCreated(Window& window) = 0;
    virtual void WindowDestroyed(Window& window) = 0;
    virtual void WindowChanged(Window& window, Change change) = 0;
    virtual void ListChanged(ListBoxControl& list, const ListChange& change) = 0;

    // A modal loop began or ended for this top-level window (dialog, property sheet, message box).
    virtual void ModalStarted(Window& window) = 0;
    virtual void ModalEnded(Window& window) = 0;

    // A popup menu is to be shown; the view answers through the session (choose or dismiss),
    // possibly later, while the framework's loop keeps running.
    virtual void PopupMenuOpened(PopupMenuSession& session) = 0;
    virtual void PopupMenuClosed(PopupMenuSession& session) = 0;

    virtual void WaitForEvents(std::optional<TimePoint> deadline) = 0;
    virtual void Wake() = 0;
    // Handles the view's own pending input and painting without waiting; the loop calls it
    // now and then while it is busy, so a stream of messages never freezes the screen.
    virtual void PollEvents() {}
};

}  // namespace ui
