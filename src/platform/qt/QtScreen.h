#pragma once

#include "platform/Screen.h"

namespace qtview {

// The monitors as Qt's screens give them, where no X server can be asked (a Wayland session):
// the primary screen first, then the others in Qt's order, each in device pixels (Qt's
// geometry times the screen's pixel ratio). Asked at every question, so a changed resolution
// or monitor layout is seen. UI thread; after the application object.
class QtScreen final : public platform::Screen {
public:
    platform::ScreenSize PrimarySize() override;
    platform::MonitorList Monitors() override;
};

}  // namespace qtview
