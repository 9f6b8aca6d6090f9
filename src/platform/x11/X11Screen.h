#pragma once

#include <memory>

#include "platform/Monitors.h"
#include "platform/Screen.h"
#include "platform/x11/X11Connection.h"

namespace x11 {

// The monitors as RandR lists them (x11::ListMonitors), asked of the server at every question,
// so a changed resolution or monitor layout is always seen; the size is the primary monitor's.
// The connection stays open between questions and is opened again when it was lost. Without a
// display: no monitors, and a size of 0 x 0. UI thread.
class X11Screen : public platform::Screen {
public:
    X11Screen() = default;
    // Asks on a connection already open, such as the one that found the display reachable.
    explicit X11Screen(std::unique_ptr<X11Connection> connection)
        : m_connection(std::move(connection)) {}

    platform::ScreenSize PrimarySize() override;
    platform::MonitorList Monitors() override;

private:
    std::unique_ptr<X11Connection> m_connection;
};

}  // namespace x11
