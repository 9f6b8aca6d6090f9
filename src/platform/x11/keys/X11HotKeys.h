#pragma once

#include <memory>
#include <set>

#include "platform/HotKeys.h"

namespace ui {
class MessageLoop;
}

namespace x11 {

// Global hot keys on an X server: each combination is a passive key grab on the root window,
// taken on a display connection of our own. A combination another client has grabbed is
// refused, as is key 0, a virtual-key code without a key sym in our table, a key the keyboard
// does not have, and a second registration of an id for the same window.
//
// A background thread waits for key presses and posts WM_HOTKEY (id in wParam,
// MAKELPARAM(modifiers, virtual key) in lParam) to the registered window through the loop,
// which must outlive this object. Register and Unregister are handed to that thread, so the
// caller gets the server's real answer when they return. Without a display every
// registration fails.
//
// A combination the server's keymap spends on an action of its own registers but never
// arrives: with the usual keymaps Ctrl+Alt+F1 … F12 switch consoles and Ctrl+Alt with
// KP_Add or KP_Subtract the video mode (see ServerKeyActions.h). Such a registration answers
// KeptBySystem and says so once on stderr, naming the server's action.
//
// The connection and the thread start at the first registration (or HasDisplay), so a program
// that registers its keys after putting up its first wallpaper does not wait for them before.
class X11HotKeys final : public platform::HotKeys {
public:
    explicit X11HotKeys(ui::MessageLoop& loop);
    // Stops the thread, releases every grab and closes the connection.
    ~X11HotKeys() override;
    X11HotKeys(const X11HotKeys&) = delete;
    X11HotKeys& operator=(const X11HotKeys&) = delete;

    // Whether the display could be opened.
    bool HasDisplay() const;

    platform::HotKeyStatus Register(ui::WindowHandle window, int id, unsigned modifiers,
                                    unsigned virtualKey) override;
    bool Unregister(ui::WindowHandle window, int id) override;

    // The X key sym for a virtual-key code; 0 for codes that name no key with a sym.
    static unsigned KeySymFor(unsigned virtualKey);

private:
    class Backend;
    Backend& Started() const;

    ui::MessageLoop& m_loop;
    mutable std::unique_ptr<Backend> m_backend;  // made by Started
    // The combinations kept by the server already reported on stderr (modifiers << 16 | key).
    std::set<unsigned> m_toldKept;
};

}  // namespace x11
