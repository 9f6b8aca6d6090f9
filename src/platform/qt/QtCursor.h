#pragma once

#include "platform/Cursor.h"

namespace qtview {

class QtView;

// The pointer as Qt sees it, and the controls where the view shows them: a control's
// rectangle is its widget's. UI thread only.
class QtCursor final : public platform::Cursor {
public:
    explicit QtCursor(QtView& view) : m_view(view) {}

    ui::Point Position() override;
    // Left, top, right and bottom are all inside the control (right = left + width - 1).
    std::optional<ui::Rect> ScreenRect(const ui::Window& control) override;

private:
    QtView& m_view;
};

}  // namespace qtview
