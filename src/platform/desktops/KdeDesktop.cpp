#include "platform/desktops/KdeDesktop.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

#include "platform/desktops/PlasmaPagePackage.h"
#include "platform/desktops/PlasmaScript.h"

namespace desktops {

namespace {

// Runs the script in the Plasma shell; what it printed.
base::Result<std::string> RunShellScript(const std::string& script) {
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
    const QList<QVariant> printed = reply.arguments();
    return printed.isEmpty() ? std::string() : printed.first().toString().toStdString();
}

}  // namespace

base::Status KdeDesktop::SetWallpaper(const std::string& path, platform::Placement placement) {
    const PlasmaWallpaper wanted = PlasmaWallpaperFor(path, placement);
    if (wanted.plugin == kPlasmaPagePlugin && !m_pagePluginProvided) {
        base::Status provided = ProvidePlasmaPagePackage(ReadDataFolders());
        if (!provided) return provided;
        m_pagePluginProvided = true;
    }
    if (!path.empty() && path == m_lastPath) {
        base::Result<std::string> forgotten = RunShellScript(PlasmaForgetFileScript());
        if (!forgotten) return forgotten.GetError();
    }
    m_lastPath.clear();
    base::Result<std::string> set = RunShellScript(PlasmaWallpaperScript(wanted));
    if (!set) return set.GetError();
    base::Result<std::string> kept = RunShellScript(PlasmaReadBackScript());
    if (!kept) return kept.GetError();
    base::Status same = CheckPlasmaReadBack(kept.Value(), wanted);
    if (same) m_lastPath = path;
    return same;
}

}  // namespace desktops
