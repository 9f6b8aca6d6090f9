#pragma once

#include <string>

#include "ui/Types.h"

namespace ui {

class Window;

// A light reference to a control, as the program keeps one in a member (attached by data
// exchange). Every operation is a message to the control, so it may be used from any thread:
// from a worker the call is carried out on the UI thread and waits for it there. Once the
// control is gone, operations do nothing and return 0.
class ControlRef {
public:
    ControlRef() = default;
    explicit ControlRef(Window* window) { Attach(window); }

    void Attach(Window* window);
    void Detach() { m_handle = kNoWindow; }
    WindowHandle Handle() const { return m_handle; }
    // The control itself while it exists; UI thread only.
    Window* Get() const;

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    std::string GetWindowText() const;
    void SetWindowText(const std::string& text) const;

private:
    WindowHandle m_handle = kNoWindow;
};

}  // namespace ui
