#pragma once

#include "platform/Screen.h"

namespace x11 {

// The primary monitor's size through RandR, on an X connection of its own opened for each
// question, so a changed resolution or monitor layout is always seen. Without RandR or a
// primary monitor: the root window's size; without a display: 0 x 0.
class X11Screen : public platform::Screen {
public:
    platform::ScreenSize PrimarySize() override;
};

}  // namespace x11
