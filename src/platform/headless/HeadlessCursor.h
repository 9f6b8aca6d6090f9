#pragma once

#include <map>

#include "platform/Cursor.h"
#include "ui/Window.h"

namespace headless {

// A pointer the test moves; controls are where the test says they are on the screen.
class HeadlessCursor final : public platform::Cursor {
public:
    void MoveTo(ui::Point position) { m_position = position; }
    void PlaceControl(ui::WindowHandle control, ui::Rect rect) { m_rects[control] = rect; }

    ui::Point Position() override { return m_position; }
    std::optional<ui::Rect> ScreenRect(const ui::Window& control) override {
        auto it = m_rects.find(control.Handle());
        if (it == m_rects.end()) return std::nullopt;
        return it->second;
    }

private:
    ui::Point m_position;
    std::map<ui::WindowHandle, ui::Rect> m_rects;
};

}  // namespace headless
