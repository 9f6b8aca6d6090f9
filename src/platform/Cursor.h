#pragma once

#include <optional>

#include "ui/Types.h"

namespace ui {
class Window;
}

namespace platform {

// The pointer, in screen pixels. UI thread.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual ui::Point Position() = 0;
    // Where the control is on the screen; none while it is not shown.
    virtual std::optional<ui::Rect> ScreenRect(const ui::Window& control) = 0;
};

}  // namespace platform
