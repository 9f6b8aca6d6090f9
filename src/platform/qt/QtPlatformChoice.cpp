/*
 * Chooses the Qt platform from the environment and checks which platform Qt has installed and
 * which it runs on; ChooseQtPlatform only reads its facts, while the other two ask Qt.
 */
#include "platform/qt/QtPlatformChoice.h"

#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>

namespace qtview {

QtPlatformChoice ChooseQtPlatform(const QtPlatformFacts& facts) {
    // The user's own choice wins: the platform is left empty, and X is counted as first only if
    // the choice starts with xcb.
    if (!facts.asked.empty()) return {"", facts.asked.starts_with("xcb"), ""};
    const bool hasX = !facts.display.empty();
    // With no Wayland compositor, Qt's default is kept and the X display is worth checking first.
    if (facts.waylandDisplay.empty()) return {"", true, ""};
    // With an X server as well, xcb comes second in the list, so Qt can fall back to it.
    if (facts.waylandInstalled) return {hasX ? "wayland;xcb" : "wayland", false, ""};
    if (!hasX) {
        return {"", false,
                "cannot show windows: Qt's Wayland platform is not installed (Debian: qt6-wayland) and DISPLAY "
                "names no X server",
                false};
    }
    return {"xcb", true,
            "Qt's Wayland platform is not installed (Debian: qt6-wayland): the windows run through XWayland"};
}

bool WaylandPlatformInstalled() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty();
}

bool RunsOnWayland() { return QGuiApplication::platformName().startsWith(QStringLiteral("wayland")); }

}  // namespace qtview
