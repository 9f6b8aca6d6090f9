#pragma once

#include "ui/ControlRef.h"
#include "ui/Window.h"

namespace ui {

// An up-down control: a position kept inside [lower, upper] and, with UDS_SETBUDDYINT, shown
// as a decimal number in its buddy (with UDS_AUTOBUDDY the control before it in tab order).
class UpDownControl final : public Window {
public:
    UpDownControl() : Window(WindowKind::UpDown) {}

    int Lower() const { return m_lower; }
    int Position() const { return m_position; }
    WindowHandle Buddy() const { return m_buddy; }

    // The user pressed the up (+1) or down (-1) arrow: steps from the number the buddy shows.
    void Step(int delta);

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int SetPosition(int position);
    Window* BuddyWindow() const;

    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
    WindowHandle m_buddy = kNoWindow;
    friend class Dialog;  // binds the automatic buddy after creation
    void BindBuddy(Window* buddy);
};

class UpDown : public ControlRef {
public:
    using ControlRef::ControlRef;
    void SetRange32(int lower, int upper) const;
    void GetRange32(int& lower, int& upper) const;
    int SetPos32(int position) const;
    int GetPos32() const;
};

class ControlRegistry;
// UpDownControl models WindowKind::UpDown.
void RegisterUpDownKind(ControlRegistry& registry);

}  // namespace ui
