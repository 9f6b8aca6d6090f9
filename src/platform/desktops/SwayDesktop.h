#pragma once

#include <string>

#include "platform/Desktop.h"

namespace desktops {

// sway's wallpaper (and that of other wlroots compositors speaking its IPC): an `output * bg`
// command sent over the IPC socket named by SWAYSOCK. sway starts its background program anew
// for every such command, so a file rewritten under the same name shows without more ado.
// Keeps no state; each call connects anew. UI thread.
class SwayDesktop final : public platform::Desktop {
public:
    base::Status SetWallpaper(const std::string& path, platform::Placement placement) override;
};

}  // namespace desktops
