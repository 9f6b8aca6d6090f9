#include "platform/x11/X11Screen.h"

#include <memory>

#include "platform/x11/PrimaryMonitor.h"
#include "platform/x11/X11Connection.h"

namespace x11 {

platform::ScreenSize X11Screen::PrimarySize() {
    base::Result<std::unique_ptr<X11Connection>> opened = X11Connection::Open();
    if (!opened) {
        return {};
    }
    const X11Connection& x = *opened.Value();
    const MonitorArea primary = PrimaryMonitorArea(x.Get(), x.Screen());
    return platform::ScreenSize{primary.width, primary.height};
}

}  // namespace x11
