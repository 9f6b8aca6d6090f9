/*
 * Sets KDE Plasma's wallpaper by sending scripts to the Plasma shell over the session bus and then
 * checking what the shell reports back. SetWallpaper and SetMonitorWallpapers turn each path into
 * a PlasmaWallpaper entry and pass the script to Show. Before the first page is shown, the page
 * plugin package is installed once. Show empties the shown files when a path repeats one in
 * m_shownPaths, runs the setting script, then runs the read-back script and compares the result.
 * Only a read-back that matches replaces m_shownPaths.
 */
#include "platform/desktops/KdeDesktop.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

#include <algorithm>

#include "platform/desktops/PlasmaPagePackage.h"
#include "platform/desktops/PlasmaScript.h"

namespace desktops {

namespace {

// Runs the script in the Plasma shell; what it printed.
base::Result<std::string> RunShellScript(const std::string& script) {
    // The bus is taken anew on each call; with no connection, nothing is sent.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return base::Error{"KDE Plasma: there is no session bus"};
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
                                       QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
    call << QString::fromUtf8(script.data(), static_cast<qsizetype>(script.size()));
    QDBusMessage reply = bus.call(call);
    // An error reply, such as a refused script, becomes the returned error, with the D-Bus error
    // name and message.
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QDBusError error(reply);
        return base::Error{("KDE Plasma refused the wallpaper: " + error.name() + " " + error.message()).toStdString()};
    }
    const QList<QVariant> printed = reply.arguments();
    // The text the script printed arrives as the reply's first argument. A reply with no arguments
    // counts as empty output, which CheckPlasmaReadBack rejects as no desktop.
    return printed.isEmpty() ? std::string() : printed.first().toString().toStdString();
}

}  // namespace

base::Status KdeDesktop::ForgetFilesShownAgain(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // Empty paths never match. One match is enough, because the forget script empties every
        // desktop at once; that is why the loop breaks.
        if (path.empty() || std::find(m_shownPaths.begin(), m_shownPaths.end(), path) == m_shownPaths.end()) continue;
        base::Result<std::string> forgotten = RunShellScript(PlasmaForgetFileScript());
        if (!forgotten) return forgotten.GetError();
        break;
    }
    // Cleared whether or not anything matched; Show refills it only after a read-back that
    // matches.
    m_shownPaths.clear();
    return {};
}

base::Status KdeDesktop::SetWallpaper(const std::string& path, platform::Placement placement) {
    PlasmaWallpaper wanted = PlasmaWallpaperFor(path, placement);
    // The package is provided at most once per object, on the first page. A failure leaves the
    // flag false, so the next page tries again.
    if (wanted.plugin == kPlasmaPagePlugin && !m_pagePluginProvided) {
        base::Status provided = ProvidePlasmaPagePackage(ReadDataFolders());
        if (!provided) return provided;
        m_pagePluginProvided = true;
    }
    const std::string script = PlasmaWallpaperScript(wanted);
    // A single wallpaper is recorded at corner 0,0. With one entry, the check applies it to every
    // desktop whatever its corner.
    return Show(script, {{0, 0, std::move(wanted)}}, {path});
}

base::Status KdeDesktop::SetMonitorWallpapers(const std::vector<platform::MonitorWallpaper>& wallpapers) {
    // With fewer than two monitors, or a page in any entry below, the base class's handling is
    // used instead.
    if (wallpapers.size() < 2) return Desktop::SetMonitorWallpapers(wallpapers);
    std::vector<PlasmaScreenWallpaper> wanted;
    std::vector<std::string> paths;
    for (const platform::MonitorWallpaper& each : wallpapers) {
        PlasmaWallpaper wallpaper = PlasmaWallpaperFor(each.path, each.placement);
        // Only the primary's entry can be a page, and it then shows on every screen.
        if (wallpaper.plugin == kPlasmaPagePlugin) return Desktop::SetMonitorWallpapers(wallpapers);
        // The monitor's top-left corner is the key that both the script and the check use to match
        // a desktop's screen.
        wanted.push_back({each.area.x, each.area.y, std::move(wallpaper)});
        paths.push_back(each.path);
    }
    return Show(PlasmaScreenWallpapersScript(wanted), wanted, std::move(paths));
}

base::Status KdeDesktop::Show(const std::string& script, const std::vector<PlasmaScreenWallpaper>& wanted,
                              std::vector<std::string> paths) {
    // Forgetting runs before setting, so that the following set changes the URL from empty and
    // Plasma acts on it.
    if (base::Status forgotten = ForgetFilesShownAgain(paths); !forgotten) return forgotten;
    base::Result<std::string> set = RunShellScript(script);
    if (!set) return set.GetError();
    base::Result<std::string> kept = RunShellScript(PlasmaReadBackScript());
    if (!kept) return kept.GetError();
    base::Status same = CheckPlasmaReadBack(kept.Value(), wanted);
    if (same) m_shownPaths = std::move(paths);
    return same;
}

}  // namespace desktops
