#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/x11/Monitors.h"

namespace desktops {

// Xfce's wallpaper: xfdesktop keeps one backdrop per monitor and workspace in the xfconf
// channel xfce4-desktop and follows its changes; this class writes every backdrop that exists
// (/backdrop/screen*/monitor*/workspace*/last-image) through xfconfd on the session bus.
// xfconfd announces no change for a value that is already stored, so a file rewritten under
// the same name first has its backdrop emptied, then set again.
// Given a picture per monitor, a backdrop shows the picture of the monitor it is named after
// (xfdesktop names monitors after their outputs); a backdrop of a monitor not connected now
// shows the primary's, so that it is right when the monitor comes back as the primary.
// UI thread; needs the Qt application object for its bus connection.
class XfceDesktop final : public platform::Desktop {
public:
    base::Status SetWallpaper(const std::string& path, platform::Placement placement) override;
    // The monitors' names are those of the X server of $DISPLAY.
    base::Status SetMonitorWallpapers(const std::vector<platform::MonitorWallpaper>& wallpapers) override;
};

// Which of the pictures the monitor named `monitorName` shows: that of the monitor of this
// name whose area it was made for; the first (the primary's) when none is.
std::size_t WallpaperOfMonitor(const QString& monitorName, const std::vector<x11::NamedMonitor>& monitors,
                               const std::vector<platform::MonitorWallpaper>& wallpapers);

}  // namespace desktops
