#pragma once

#include <string>

#include "platform/Desktop.h"

namespace desktops {

// LXQt's wallpaper: the desktop belongs to pcmanfm-qt, which takes a new wallpaper from a
// second instance of itself started with --set-wallpaper and --wallpaper-mode (an argument
// vector; no shell). Removal switches the desktop to its plain colour mode. For a file
// rewritten under the same name, the desktop is switched to the colour mode first, so it loads
// the picture anew. UI thread; each call waits for pcmanfm-qt, at most a few seconds.
class LxqtDesktop final : public platform::Desktop {
public:
    base::Status SetWallpaper(const std::string& path, platform::Placement placement) override;

private:
    std::string m_lastPath;
};

}  // namespace desktops
