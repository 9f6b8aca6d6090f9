#pragma once

#include <string>

#include "platform/Desktop.h"

namespace desktops {

// KDE Plasma's wallpaper, set by a script that the Plasma shell runs on its session-bus call
// org.kde.PlasmaShell.evaluateScript; the path enters the script only as an escaped string
// literal. Pictures go to Plasma's image plugin; pages to our page plugin, which shows them
// live under the icons and is installed for the user when the first page comes. After each
// change a second script reads back what every desktop kept, and a difference is reported.
// The shell refuses scripts while the widgets are locked; that is reported too.
// Remembers the last path it set, because Plasma keeps showing its old file when the same
// URL is set again (conv.bmp, wall.html rewritten): then the file is emptied in a call of its
// own first. UI thread; needs the Qt application object for its bus connection.
class KdeDesktop final : public platform::Desktop {
public:
    base::Status SetWallpaper(const std::string& path, platform::Placement placement) override;
    bool ShowsPages() const override { return true; }

private:
    std::string m_lastPath;
    bool m_pagePluginProvided = false;
};

}  // namespace desktops
