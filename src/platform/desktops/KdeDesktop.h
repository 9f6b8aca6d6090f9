#pragma once

#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/desktops/PlasmaScript.h"

namespace desktops {

// KDE Plasma's wallpaper, set by a script that the Plasma shell runs on its session-bus call
// org.kde.PlasmaShell.evaluateScript; the path enters the script only as an escaped string
// literal. Pictures go to Plasma's image plugin; pages to our page plugin, which shows them
// live under the icons and is installed for the user when the first page comes. After each
// change a second script reads back what every desktop kept, and a difference is reported.
// The shell refuses scripts while the widgets are locked; that is reported too.
// With a picture per monitor, each desktop shows the picture of its screen (matched by the
// screen's corner); a page, or a screen no monitor names, shows the primary's.
// Remembers the paths it last set, because Plasma keeps showing its old file when the same
// URL is set again (conv.bmp, conv-2.bmp, wall.html rewritten): then the files are emptied in
// a call of their own first. UI thread; needs the Qt application object for its bus connection.
class KdeDesktop final : public platform::Desktop {
public:
    base::Status SetWallpaper(const std::string& path, platform::Placement placement) override;
    base::Status SetMonitorWallpapers(const std::vector<platform::MonitorWallpaper>& wallpapers) override;
    bool ShowsPages() const override { return true; }

private:
    // Runs the script that shows `paths` and checks that each desktop kept what it should.
    base::Status Show(const std::string& script, const std::vector<PlasmaScreenWallpaper>& wanted,
                      std::vector<std::string> paths);
    // Empties the files Plasma shows if any of `paths` is one of them.
    base::Status ForgetFilesShownAgain(const std::vector<std::string>& paths);

    std::vector<std::string> m_shownPaths;
    bool m_pagePluginProvided = false;
};

}  // namespace desktops
