// What is asked of the program from outside its windows: a second start of it wants the window
// to show, the session ending it wants it to quit, a command from the shell wants what a hot key
// does.

#include <iterator>
#include <optional>
#include <utility>

#include "mainwnd/CWallpaperDlg.h"
#include "platform/Requests.h"
#include "ui/Runtime.h"

namespace {

// The hot key whose action a request runs.
std::optional<int> HotKeyOfRequest(platform::Request request) {
    for (int id = 1; id <= static_cast<int>(std::size(platform::kHotKeyRequests)); ++id) {
        if (platform::kHotKeyRequests[id - 1] == request) return id;
    }
    return std::nullopt;
}

}  // namespace

ui::LRESULT CWallpaperDlg::OnRequest(ui::WPARAM request, ui::LPARAM) {
    const auto asked = static_cast<platform::Request>(request);
    if (std::optional<int> hotKey = HotKeyOfRequest(asked)) {
        // The hot keys work once the start-up is through; a command that comes while the list
        // still loads (one bound to a key and pressed at login) waits for that moment.
        if (m_bBusy) {
            m_hotKeysWaiting.push_back(*hotKey);
        } else {
            OnHotKey(*hotKey);
        }
        return 0;
    }
    switch (asked) {
        case platform::Request::Show: BringToFront(); break;
        // Every open dialog is cancelled as its close box would, then the main window, the
        // outermost of them, closes as "終了" closes it: a save under way has completed by then,
        // since it runs on this thread, and the shutdown stops the watcher and the page.
        case platform::Request::Quit: ui::Runtime::Current().CloseModals(); break;
        default: break;
    }
    return 0;
}

void CWallpaperDlg::RunWaitingHotKeys() {
    for (int hotKey : std::exchange(m_hotKeysWaiting, {})) OnHotKey(hotKey);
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
