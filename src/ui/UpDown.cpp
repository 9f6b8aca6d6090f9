/*
 * Models an up-down control whose position stays inside its range. With UDS_SETBUDDYINT, the
 * position is written into a buddy window and read back from it; the buddy is found by handle.
 * UpDown sends the range and position messages that DefWindowProc answers. The range may be given
 * reversed, with lower above upper, and then the arrows step downward.
 */
#include "ui/UpDown.h"

#include <algorithm>
#include <charconv>

#include "ui/ControlRegistry.h"
#include "ui/Messages.h"
#include "ui/Runtime.h"

namespace ui {

Window* UpDownControl::BuddyWindow() const { return Runtime::Current().Loop().Find(m_buddy); }

void UpDownControl::BindBuddy(Window* buddy) {
    m_buddy = buddy ? buddy->Handle() : kNoWindow;
}

int UpDownControl::SetPosition(int position) {
    int previous = m_position;
    int low = std::min(m_lower, m_upper);
    int high = std::max(m_lower, m_upper);
    // Clamps between the smaller and larger bound, so a reversed range 10..0 still limits the
    // position to 0..10.
    m_position = std::clamp(position, low, high);
    if ((Style() & UDS_SETBUDDYINT) != 0) {
        if (Window* buddy = BuddyWindow()) buddy->SetWindowText(std::to_string(m_position));
    }
    if (m_position != previous) NotifyView(Change::Value);
    return previous;
}

void UpDownControl::Step(int delta) {
    int current = m_position;
    if ((Style() & UDS_SETBUDDYINT) != 0) {
        if (Window* buddy = BuddyWindow()) {
            const std::string& text = buddy->GetWindowText();
            int parsed = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
            // Only a whole number that fills the text counts; "12a" or an empty field leaves the
            // stored position as the base.
            if (error == std::errc() && end == text.data() + text.size()) current = parsed;
        }
    }
    int direction = m_upper >= m_lower ? 1 : -1;
    // Summed in long long so a step from INT_MAX cannot overflow before the clamp; with range
    // 10..0, delta +1 moves from 4 to 3.
    long long next = static_cast<long long>(current) + static_cast<long long>(delta) * direction;
    next = std::clamp<long long>(next, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    SetPosition(static_cast<int>(next));
}

LRESULT UpDownControl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case UDM_SETRANGE32:
            // The lower bound travels in wParam as a sign-extended intptr_t, so negative bounds
            // survive the unsigned parameter.
            m_lower = static_cast<int>(static_cast<std::intptr_t>(wParam));
            m_upper = static_cast<int>(lParam);
            NotifyView(Change::Value);
            return 0;
        case UDM_GETRANGE32:
            if (wParam != 0) *reinterpret_cast<int*>(wParam) = m_lower;
            if (lParam != 0) *reinterpret_cast<int*>(lParam) = m_upper;
            return 0;
        case UDM_SETPOS32: return SetPosition(static_cast<int>(lParam));
        case UDM_GETPOS32: return m_position;
        case UDM_SETBUDDY: {
            WindowHandle previous = m_buddy;
            m_buddy = static_cast<WindowHandle>(wParam);
            return static_cast<LRESULT>(previous);
        }
        default: return Window::DefWindowProc(message, wParam, lParam);
    }
}

void UpDown::SetRange32(int lower, int upper) const {
    Send(UDM_SETRANGE32, static_cast<WPARAM>(static_cast<std::intptr_t>(lower)), upper);
}
void UpDown::GetRange32(int& lower, int& upper) const {
    Send(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
int UpDown::SetPos32(int position) const { return static_cast<int>(Send(UDM_SETPOS32, 0, position)); }
int UpDown::GetPos32() const { return static_cast<int>(Send(UDM_GETPOS32)); }

void RegisterUpDownKind(ControlRegistry& registry) {
    registry.Add<UpDownControl>(WindowKind::UpDown);
}

}  // namespace ui
