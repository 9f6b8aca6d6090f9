#pragma once

#include <string>

#include "platform/Desktop.h"

namespace desktops {

// Where the session names no desktop Tavolin knows and no X server is there to paint the root
// window of: every wallpaper is refused, with the way out in the reason.
class NoDesktop final : public platform::Desktop {
public:
    base::Status SetWallpaper(const std::string&, platform::Placement) override {
        return base::Error{"no desktop Tavolin knows runs here and there is no X server; TAVOLIN_DESKTOP can name "
                           "the desktop"};
    }
};

}  // namespace desktops
