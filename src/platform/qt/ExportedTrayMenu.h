#pragma once

#include <QMenu>
#include <QPointer>
#include <memory>

#include "platform/Tray.h"

class QSystemTrayIcon;

namespace qtview {

class QtView;

// A tray icon's menu for the panels that show it themselves: StatusNotifierItem hosts read
// it over D-Bus (com.canonical.dbusmenu, which Qt exports for the context menu an icon is
// given) and never ask the icon to open a menu of its own. The owner's menu is its popup menu,
// opened on the menu request; so when the host is about to show the menu, and once when the
// icon appears so that a host has items to show at all, the owner is sent the menu request,
// and the popup menu it opens in answer fills this menu instead of opening at the pointer:
// the same items, graying and checks. A command chosen in the host's menu reaches the owner
// as WM_COMMAND, as from its own popup menu. UI thread only.
class ExportedTrayMenu {
public:
    ExportedTrayMenu(QtView& view, QSystemTrayIcon& icon, const platform::TrayIcon& record);
    // The menu goes after the icon that names it, which goes later (deleteLater).
    ~ExportedTrayMenu();
    ExportedTrayMenu(const ExportedTrayMenu&) = delete;
    ExportedTrayMenu& operator=(const ExportedTrayMenu&) = delete;

    // The menu as the host reads it.
    const QMenu& Menu() const { return *m_state->menu; }

private:
    struct State {
        QtView& view;
        const platform::TrayIcon record;
        QPointer<QMenu> menu;
        bool asked = false;  // the owner was sent the menu request and has not answered yet
    };

    static void AskOwner(const std::shared_ptr<State>& state);

    // Shared with the answer still to come, which finds it gone once the icon went.
    std::shared_ptr<State> m_state;
};

}  // namespace qtview
