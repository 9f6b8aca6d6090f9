#pragma once

#include <memory>

#include "platform/Screen.h"
#include "platform/x11/X11Connection.h"

namespace x11 {

// The primary monitor's size through RandR, asked of the server at every question, so a
// changed resolution or monitor layout is always seen. The connection stays open between
// questions and is opened again when it was lost. Without RandR or a primary monitor: the root
// window's size; without a display: 0 x 0. UI thread.
class X11Screen : public platform::Screen {
public:
    X11Screen() = default;
    // Asks on a connection already open, such as the one that found the display reachable.
    explicit X11Screen(std::unique_ptr<X11Connection> connection)
        : m_connection(std::move(connection)) {}

    platform::ScreenSize PrimarySize() override;

private:
    std::unique_ptr<X11Connection> m_connection;
};

}  // namespace x11
