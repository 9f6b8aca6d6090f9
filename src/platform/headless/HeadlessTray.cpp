/*
 * Holds at most one tray icon and one availability watcher. Clicks become the icon's callback
 * message, posted to its owner through the current runtime's loop, and availability changes are
 * posted the same way to the watcher.
 */
#include "platform/headless/HeadlessTray.h"

#include "ui/Messages.h"
#include "ui/Runtime.h"

namespace headless {

bool HeadlessTray::Add(const platform::TrayIcon& icon) {
    // Adding the same owner and id again fails, while a different icon replaces the one held.
    if (m_icon && m_icon->owner == icon.owner && m_icon->id == icon.id) return false;
    m_icon = icon;
    ++m_adds;
    return true;
}

bool HeadlessTray::Delete(ui::WindowHandle owner, unsigned id) {
    if (!m_icon || m_icon->owner != owner || m_icon->id != id) return false;
    m_icon.reset();
    return true;
}

void HeadlessTray::WatchAvailability(ui::WindowHandle owner, ui::UINT message) {
    m_watcher = owner;
    m_watchMessage = message;
}

void HeadlessTray::SetAvailable(bool available) {
    // Only a real change reaches the watcher, with wParam 1 for available and 0 for gone.
    if (available == m_available) return;
    m_available = available;
    if (m_watcher != ui::kNoWindow) {
        ui::Runtime::Current().Loop().Post(m_watcher, m_watchMessage, available ? 1 : 0, 0);
    }
}

// An icon without a tray is nowhere to be clicked.
bool HeadlessTray::Report(unsigned mouseMessage) {
    if (!m_icon || !m_available) return false;
    // wParam carries the icon id and lParam the mouse message.
    return ui::Runtime::Current().Loop().Post(m_icon->owner, m_icon->callbackMessage, m_icon->id,
                                              static_cast<ui::LPARAM>(mouseMessage));
}

bool HeadlessTray::DoubleClick() { return Report(ui::WM_LBUTTONDBLCLK); }
bool HeadlessTray::RightClick() { return Report(ui::WM_RBUTTONUP); }

}  // namespace headless
