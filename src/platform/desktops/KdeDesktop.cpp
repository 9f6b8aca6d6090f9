#include "platform/desktops/KdeDesktop.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

#include "platform/desktops/PlasmaScript.h"

namespace desktops {

namespace {

base::Status RunShellScript(const std::string& script) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return base::Error{"KDE Plasma: there is no session bus"};
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
                                       QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
    call << QString::fromUtf8(script.data(), static_cast<qsizetype>(script.size()));
    QDBusMessage reply = bus.call(call);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QDBusError error(reply);
        return base::Error{("KDE Plasma refused the wallpaper: " + error.name() + " " + error.message()).toStdString()};
    }
    return {};
}

}  // namespace

base::Status KdeDesktop::SetWallpaper(const std::string& path, platform::Placement placement) {
    if (!path.empty() && path == m_lastPath) {
        base::Status forgotten = RunShellScript(PlasmaForgetPictureScript());
        if (!forgotten) return forgotten;
    }
    base::Status status = RunShellScript(PlasmaWallpaperScript(path, placement));
    m_lastPath = status ? path : std::string();
    return status;
}

}  // namespace desktops
