#pragma once

#include <QSystemTrayIcon>
#include <map>
#include <memory>
#include <utility>

#include "platform/Tray.h"
#include "platform/qt/ExportedTrayMenu.h"

class QDBusServiceWatcher;

namespace qtview {

class XEmbedTrayWatch;

// The notification-area icons, shown with QSystemTrayIcon: as a StatusNotifierItem where a
// StatusNotifierWatcher with a host runs on the session bus, else in an XEmbed tray. The owner
// hears of a double click and of the menu request (it opens its own popup menu). A
// StatusNotifierItem host never reports double clicks, only a single activation, which stands
// for the double click there; once an icon has reported a real double click, single
// activations are left alone again. Such a host also shows the icon's menu itself, read over
// D-Bus: there the owner's popup menu fills the menu the host reads (ExportedTrayMenu).
//
// Where no tray exists at all the icon is added anyway, since Qt docks it when a tray appears.
// Whether a tray runs is followed for the kind of host the icons go to: the StatusNotifierWatcher
// coming and going on the session bus, or the owner of the XEmbed tray selection on the X server.
// UI thread only; construct after the QApplication.
class QtTray final : public platform::Tray {
public:
    // How the host reports activations: Detect asks the session bus when the first icon is
    // added, as Qt does when it chooses how to show the icon.
    enum class Host { Detect, StatusNotifier, XEmbed };

    explicit QtTray(Host host = Host::Detect);
    ~QtTray() override;
    QtTray(const QtTray&) = delete;
    QtTray& operator=(const QtTray&) = delete;

    bool Add(const platform::TrayIcon& icon) override;
    bool Delete(ui::WindowHandle owner, unsigned id) override;
    bool IsAvailable() override;
    void WatchAvailability(ui::WindowHandle owner, ui::UINT message) override;

    // The Qt icon shown for the owner's icon `id`, while it is shown; null otherwise.
    QSystemTrayIcon* IconOf(ui::WindowHandle owner, unsigned id) const;
    // The menu a StatusNotifierItem host reads for it; null where the host is another.
    const QMenu* ExportedMenuOf(ui::WindowHandle owner, unsigned id) const;

private:
    struct Shown {
        platform::TrayIcon icon;
        QSystemTrayIcon* widget = nullptr;
        std::unique_ptr<ExportedTrayMenu> menu;  // for a StatusNotifierItem host
        bool sawDoubleClick = false;
    };
    using Key = std::pair<ui::WindowHandle, unsigned>;

    void OnActivated(Shown& shown, QSystemTrayIcon::ActivationReason reason);
    void ExportMenu(Shown& shown);
    void DecideHost();
    void FollowAvailability();
    void AvailabilityChanged(bool available);

    Host m_host;
    std::map<Key, std::unique_ptr<Shown>> m_icons;
    // Whether a tray runs, once followed (FollowAvailability), and who hears of changes.
    bool m_following = false;
    bool m_available = false;
    std::unique_ptr<QDBusServiceWatcher> m_notifierWatch;
    std::unique_ptr<XEmbedTrayWatch> m_xembedWatch;
    ui::WindowHandle m_availabilityOwner = ui::kNoWindow;
    ui::UINT m_availabilityMessage = 0;
};

}  // namespace qtview
