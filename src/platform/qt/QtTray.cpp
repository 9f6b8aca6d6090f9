#include "platform/qt/QtTray.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusServiceWatcher>

#include "platform/qt/ProgramIcon.h"
#include "platform/qt/QtPlatformChoice.h"
#include "platform/qt/QtView.h"
#include "platform/qt/Text.h"
#include "platform/qt/XEmbedTrayWatch.h"
#include "ui/Messages.h"
#include "ui/Runtime.h"

namespace qtview {

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

// Qt shows the icon as a StatusNotifierItem only when the watcher runs and says a host has
// registered with it; the same question gives the same answer here.
bool StatusNotifierHostRuns() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr) return false;
    if (!bus.interface()->isServiceRegistered(kWatcherService).value()) return false;
    QDBusInterface watcher(kWatcherService, QStringLiteral("/StatusNotifierWatcher"), kWatcherService, bus);
    return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
}

}  // namespace

QtTray::QtTray(Host host) : m_host(host) {}

QtTray::~QtTray() {
    for (auto& [key, shown] : m_icons) {
        QObject::disconnect(shown->widget, nullptr, nullptr, nullptr);
        shown->widget->hide();
        delete shown->widget;
    }
}

// A Wayland session has no XEmbed tray: there only a StatusNotifierItem host can ever come.
void QtTray::DecideHost() {
    if (m_host != Host::Detect) return;
    m_host = StatusNotifierHostRuns() || RunsOnWayland() ? Host::StatusNotifier : Host::XEmbed;
}

bool QtTray::Add(const platform::TrayIcon& icon) {
    Key key{icon.owner, icon.id};
    if (m_icons.count(key) != 0) return false;
    DecideHost();

    auto shown = std::make_unique<Shown>();
    shown->icon = icon;
    shown->widget = new QSystemTrayIcon;
    // The program has one icon; an id it does not know still needs a picture to be shown at all.
    shown->widget->setIcon(ProgramIcon());
    shown->widget->setToolTip(ToQString(icon.tip));
    Shown* raw = shown.get();
    QObject::connect(shown->widget, &QSystemTrayIcon::activated, shown->widget,
                     [this, raw](QSystemTrayIcon::ActivationReason reason) { OnActivated(*raw, reason); });
    if (m_host == Host::StatusNotifier) ExportMenu(*shown);
    shown->widget->show();
    m_icons.emplace(key, std::move(shown));
    return true;
}

bool QtTray::Delete(ui::WindowHandle owner, unsigned id) {
    auto it = m_icons.find(Key{owner, id});
    if (it == m_icons.end()) return false;
    QSystemTrayIcon* widget = it->second->widget;
    QObject::disconnect(widget, nullptr, nullptr, nullptr);
    widget->hide();
    // Not at once: the icon's own signal may be what led here, further up the stack.
    widget->deleteLater();
    m_icons.erase(it);
    return true;
}

bool QtTray::IsAvailable() {
    FollowAvailability();
    return m_available;
}

void QtTray::WatchAvailability(ui::WindowHandle owner, ui::UINT message) {
    FollowAvailability();
    m_availabilityOwner = owner;
    m_availabilityMessage = message;
}

// A StatusNotifierItem host is followed through its watcher's name on the bus: the watcher
// comes with the panel that hosts the icons and goes with it. An XEmbed tray is followed
// through the owner of its selection. Without either way to tell (no X server under Qt, as
// with the offscreen platform) the answer is Qt's, once.
void QtTray::FollowAvailability() {
    if (m_following) return;
    m_following = true;
    DecideHost();
    if (m_host == Host::StatusNotifier) {
        m_available = StatusNotifierHostRuns();
        m_notifierWatch = std::make_unique<QDBusServiceWatcher>(
            kWatcherService, QDBusConnection::sessionBus(),
            QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration);
        QObject::connect(m_notifierWatch.get(), &QDBusServiceWatcher::serviceRegistered, m_notifierWatch.get(),
                         [this](const QString&) { AvailabilityChanged(true); });
        QObject::connect(m_notifierWatch.get(), &QDBusServiceWatcher::serviceUnregistered, m_notifierWatch.get(),
                         [this](const QString&) { AvailabilityChanged(false); });
        return;
    }
    m_xembedWatch = XEmbedTrayWatch::Open([this](bool present) { AvailabilityChanged(present); });
    m_available = m_xembedWatch ? m_xembedWatch->Present() : QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTray::AvailabilityChanged(bool available) {
    if (available == m_available) return;
    m_available = available;
    if (m_availabilityOwner == ui::kNoWindow || !ui::Runtime::Exists()) return;
    ui::Runtime::Current().Loop().Post(m_availabilityOwner, m_availabilityMessage, available ? 1 : 0, 0);
}

void QtTray::ExportMenu(Shown& shown) {
    if (!ui::Runtime::Exists()) return;
    // The owner's popup menus are shown by the Qt view; the menu goes to the host through it.
    auto* view = dynamic_cast<QtView*>(&ui::Runtime::Current().GetView());
    if (view != nullptr) shown.menu = std::make_unique<ExportedTrayMenu>(*view, *shown.widget, shown.icon);
}

const QMenu* QtTray::ExportedMenuOf(ui::WindowHandle owner, unsigned id) const {
    auto it = m_icons.find(Key{owner, id});
    return it == m_icons.end() || !it->second->menu ? nullptr : &it->second->menu->Menu();
}

QSystemTrayIcon* QtTray::IconOf(ui::WindowHandle owner, unsigned id) const {
    auto it = m_icons.find(Key{owner, id});
    return it == m_icons.end() ? nullptr : it->second->widget;
}

void QtTray::OnActivated(Shown& shown, QSystemTrayIcon::ActivationReason reason) {
    unsigned mouseMessage = 0;
    switch (reason) {
        case QSystemTrayIcon::DoubleClick:
            shown.sawDoubleClick = true;
            mouseMessage = ui::WM_LBUTTONDBLCLK;
            break;
        case QSystemTrayIcon::Trigger:
            if (!shown.sawDoubleClick && m_host == Host::StatusNotifier) mouseMessage = ui::WM_LBUTTONDBLCLK;
            break;
        case QSystemTrayIcon::Context: mouseMessage = ui::WM_RBUTTONUP; break;
        default: break;
    }
    if (mouseMessage == 0 || !ui::Runtime::Exists()) return;
    ui::Runtime::Current().Loop().Post(shown.icon.owner, shown.icon.callbackMessage, shown.icon.id,
                                       static_cast<ui::LPARAM>(mouseMessage));
}

}  // namespace qtview
