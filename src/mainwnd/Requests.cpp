// What is asked of the program from outside its windows: a second start of it wants the window
// to show, the session ending it wants it to quit.

#include "mainwnd/CWallpaperDlg.h"
#include "platform/Requests.h"
#include "ui/Runtime.h"

ui::LRESULT CWallpaperDlg::OnRequest(ui::WPARAM request, ui::LPARAM) {
    switch (static_cast<platform::Request>(request)) {
        case platform::Request::Show: BringToFront(); break;
        // Every open dialog is cancelled as its close box would, then the main window, the
        // outermost of them, closes as "終了" closes it: a save under way has completed by then,
        // since it runs on this thread, and the shutdown stops the watcher and the page.
        case platform::Request::Quit: ui::Runtime::Current().CloseModals(); break;
    }
    return 0;
}

// The window the user works in comes to the front: a dialog that is open (the folder picker,
// the options sheet), else the main window, from the tray or the task bar as its icon would.
void CWallpaperDlg::BringToFront() {
    ui::Runtime& runtime = ui::Runtime::Current();
    ui::Window* open = runtime.ActiveOwner();
    if (open == nullptr || open == this) {
        OnOpenMainWindow();
        return;
    }
    ui::Window* focus = runtime.Focus();
    open->SetForegroundWindow();
    // Raised with its focus where the user left it.
    if (focus != nullptr && &focus->GetTopLevel() == open) focus->SetFocus();
}
