#pragma once

#include <string>
#include <vector>

#include "ui/Clock.h"
#include "ui/MessageLoop.h"

namespace ui {

class PopupMenuSession;
class View;
class Window;

// Everything the windows of one run share: the message loop, the view that shows them, the
// clock their timers run on, the program's caption for message boxes, and the main window
// that owns dialogs opened without a parent. Exactly one exists while windows exist: main()
// makes one for the program and each test makes its own. The thread that constructs it is the
// UI thread; construct and use it there. Current, Exists and Loop may be called from any
// thread (workers reach the loop through them to send and post).
class Runtime {
public:
    Runtime(Clock& clock, View& view);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();
    // The current one, or null; any thread.
    static Runtime* CurrentOrNull();

    MessageLoop& Loop() { return m_loop; }
    View& GetView() { return m_view; }
    Clock& GetClock() { return m_clock; }

    // The caption of message boxes; the program's name.
    const std::string& AppCaption() const { return m_appCaption; }
    void SetAppCaption(std::string caption) { m_appCaption = std::move(caption); }

    // The window that owns dialogs opened without a parent; may be null.
    Window* MainWindow() const;
    void SetMainWindow(Window* window);

    Window* Focus() const;
    void SetFocus(Window* window);

    // The modal windows open now, innermost last (dialogs, sheets, message boxes).
    void PushModal(Window& window);
    void PopModal(Window& window);
    // The innermost modal window still open, else the main window; may be null.
    Window* ActiveOwner() const;

    // The popup menus open now (TrackPopupMenu registers each while it runs).
    void PushPopup(PopupMenuSession& session);
    void PopPopup(PopupMenuSession& session);

    // Closes every popup menu and modal window open now, innermost first, as Esc or a close
    // box would: a program told to end while a dialog is open goes the ways of Cancel the user
    // could go. Popup menus close at once; each window closes when the loop delivers the
    // WM_CLOSE posted to it.
    void CloseModals();

private:
    Clock& m_clock;
    View& m_view;
    MessageLoop m_loop;
    std::string m_appCaption = "Tavolin";
    WindowHandle m_mainWindow = kNoWindow;
    WindowHandle m_focus = kNoWindow;
    std::vector<WindowHandle> m_modal;
    std::vector<PopupMenuSession*> m_popups;
};

}  // namespace ui
