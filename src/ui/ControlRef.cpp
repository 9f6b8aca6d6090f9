/*
 * Looks up the stored handle through the current runtime's loop on every call, so a ref whose
 * control is gone finds nothing. Text access becomes WM_GETTEXT and WM_SETTEXT messages that carry
 * a string's address.
 */
#include "ui/ControlRef.h"

#include "ui/Messages.h"
#include "ui/Runtime.h"
#include "ui/Window.h"

namespace ui {

// A null window stores kNoWindow.
void ControlRef::Attach(Window* window) { m_handle = window ? window->Handle() : kNoWindow; }

Window* ControlRef::Get() const { return Runtime::Current().Loop().Find(m_handle); }

LRESULT ControlRef::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return Runtime::Current().Loop().Send(m_handle, message, wParam, lParam);
}

bool ControlRef::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
    return Runtime::Current().Loop().Post(m_handle, message, wParam, lParam);
}

std::string ControlRef::GetWindowText() const {
    std::string text;
    // The handler fills the local string through its address. If the control is gone, the result
    // stays empty.
    Send(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&text));
    return text;
}

void ControlRef::SetWindowText(const std::string& text) const {
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&text));
}

}  // namespace ui
