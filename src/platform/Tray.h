#pragma once

#include <string>

#include "ui/Types.h"

namespace platform {

// The icon in the notification area. The owner window receives `callbackMessage` with the
// icon id in wParam and the mouse message in lParam: WM_LBUTTONDBLCLK for a double click
// (or the single activation of hosts that report no double clicks), WM_RBUTTONUP for the
// menu request.
struct TrayIcon {
    ui::WindowHandle owner = ui::kNoWindow;
    unsigned id = 0;
    unsigned callbackMessage = 0;
    int iconId = 0;
    std::string tip;
};

// UI thread only. Adding an icon that is already shown changes nothing; deleting one that is
// not shown fails quietly.
class Tray {
public:
    virtual ~Tray() = default;
    virtual bool Add(const TrayIcon& icon) = 0;
    virtual bool Delete(ui::WindowHandle owner, unsigned id) = 0;

    // Whether a tray that shows the program's icons runs now. Where none does, an icon that is
    // added waits unseen and appears when a tray comes.
    virtual bool IsAvailable() = 0;
    // From now on the owner is posted `message` each time a tray comes (wParam 1) or goes
    // (wParam 0).
    virtual void WatchAvailability(ui::WindowHandle owner, ui::UINT message) = 0;
};

}  // namespace platform
