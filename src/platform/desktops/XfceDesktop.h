#pragma once

#include <string>

#include "platform/Desktop.h"

namespace desktops {

// Xfce's wallpaper: xfdesktop keeps one backdrop per monitor and workspace in the xfconf
// channel xfce4-desktop and follows its changes; this class writes every backdrop that exists
// (/backdrop/screen*/monitor*/workspace*/last-image) through xfconfd on the session bus.
// xfconfd announces no change for a value that is already stored, so a file rewritten under
// the same name first has its backdrop emptied, then set again.
// UI thread; needs the Qt application object for its bus connection.
class XfceDesktop final : public platform::Desktop {
public:
    base::Status SetWallpaper(const std::string& path, platform::Placement placement) override;
};

}  // namespace desktops
