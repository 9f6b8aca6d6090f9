#pragma once

#include <string>

#include "platform/Desktop.h"

namespace desktops {

// KDE Plasma's wallpaper, set by a script that the Plasma shell runs on its session-bus call
// org.kde.PlasmaShell.evaluateScript; the path enters the script only as an escaped string
// literal. The shell refuses scripts while the widgets are locked; that is reported.
// Remembers the last path it set, because Plasma keeps showing its old picture when the same
// URL is set again (conv.bmp rewritten): then the picture is emptied in a call of its own first.
// UI thread; needs the Qt application object for its bus connection.
class KdeDesktop final : public platform::Desktop {
public:
    base::Status SetWallpaper(const std::string& path, platform::Placement placement) override;

private:
    std::string m_lastPath;
};

}  // namespace desktops
