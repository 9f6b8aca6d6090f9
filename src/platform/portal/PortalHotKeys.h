#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "platform/HotKeys.h"

namespace ui {
class MessageLoop;
}

template <typename T>
class QList;

namespace portal {

struct Shortcut;

// What the desktop shows of one hot key in its shortcut settings: the portal's id for it
// ("next") and the description the user reads there.
struct ShortcutName {
    std::string id;
    std::string description;
};
inline constexpr int kShortcutCount = 5;
using ShortcutNames = std::array<ShortcutName, kShortcutCount>;  // for hot key ids 1 to 5

// Global hot keys through the desktop portal's GlobalShortcuts interface, where a Wayland
// compositor lets no client grab keys. The program's hot keys are shortcuts of one portal
// session; each registration's combination is offered as the shortcut's preferred trigger, and
// the desktop decides (and lets the user change in its own settings) which keys really fire
// it. An activation reaches the registered window as WM_HOTKEY with the id in wParam, as on
// X11, through the loop on the UI thread.
//
// The portal binds a session's shortcuts in one call, so the registrations of one round (the
// main window registers all five at once) are gathered and bound together once the loop runs
// again; a later round binds them again with the triggers it brings. A hot key without a key
// is bound without a preferred trigger, so the user can still give it one in the desktop's
// settings. The portal answers later, so Register says only whether the combination could be
// offered. While an id is unregistered its activations are dropped.
//
// Everything on the UI thread; the session bus is the toolkit's and must not be reached
// before the application object exists.
class PortalHotKeys final : public platform::HotKeys {
public:
    PortalHotKeys(ui::MessageLoop& loop, ShortcutNames names);
    ~PortalHotKeys() override;
    PortalHotKeys(const PortalHotKeys&) = delete;
    PortalHotKeys& operator=(const PortalHotKeys&) = delete;

    // Whether the session bus has a portal offering global shortcuts. Never starts a bus:
    // without DBUS_SESSION_BUS_ADDRESS the answer is no.
    static bool Offered();

    platform::HotKeyStatus Register(ui::WindowHandle window, int id, unsigned modifiers,
                                    unsigned virtualKey) override;
    bool Unregister(ui::WindowHandle window, int id) override;

private:
    class Session;
    struct Registration {
        ui::WindowHandle window;
        unsigned modifiers;
        unsigned virtualKey;
    };
    QList<Shortcut> Shortcuts() const;
    void OnActivated(const std::string& shortcutId);

    ui::MessageLoop& m_loop;
    ShortcutNames m_names;
    std::map<int, Registration> m_registrations;  // by hot key id
    std::unique_ptr<Session> m_session;
};

}  // namespace portal
