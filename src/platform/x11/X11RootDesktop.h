#pragma once

#include <string>

#include "platform/Desktop.h"

namespace x11 {

// The wallpaper of a bare X11 session: a pixmap of the root window's size, the picture placed
// on the primary monitor and the other monitors' parts black, becomes the root's background
// and is named in _XROOTPMAP_ID and ESETROOT_PMAP_ID, where terminals and panels that fake
// transparency look for it. Each call works on an X connection of its own and leaves
// the pixmap behind when it disconnects (close-down mode RetainPermanent); the next call frees
// what the previous setter left. Under a desktop environment that draws its own desktop window
// the change does not show. Keeps no state between calls.
class X11RootDesktop : public platform::Desktop {
public:
    base::Status SetWallpaper(const std::string& path, platform::Placement placement) override;
};

}  // namespace x11
