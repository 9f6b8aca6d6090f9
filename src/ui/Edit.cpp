/*
 * Models an edit field's selection as byte offsets kept beside its text, driven by EM_SETSEL and
 * EM_REPLACESEL. The Edit reference sends those messages with the same argument packing that
 * DefWindowProc unpacks.
 */
#include "ui/Edit.h"

#include <algorithm>

#include "ui/ControlRegistry.h"
#include "ui/Messages.h"

namespace ui {

void EditControl::SetSelection(int start, int end) {
    int length = static_cast<int>(GetWindowText().size());
    // A negative start collapses the selection to the old end, clamped to the text's length.
    if (start < 0) {
        m_selStart = m_selEnd = std::clamp(m_selEnd, 0, length);
        NotifyView(Change::Selection);
        return;
    }
    // For example, with 5 bytes of text, (7, 2) turns start into 5 and gives the range [2, 5); the
    // arguments may come in either order.
    if (end < 0 || end > length) end = length;
    start = std::min(start, length);
    m_selStart = std::min(start, end);
    m_selEnd = std::max(start, end);
    NotifyView(Change::Selection);
}

void EditControl::ReplaceSelection(const std::string& text) {
    std::string content = GetWindowText();
    int length = static_cast<int>(content.size());
    // The stored range is clamped, since the text may have shrunk after it was set.
    int start = std::clamp(m_selStart, 0, length);
    int end = std::clamp(m_selEnd, start, length);
    content.replace(start, end - start, text);
    m_selStart = m_selEnd = start + static_cast<int>(text.size());
    SetWindowText(std::move(content));
}

LRESULT EditControl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case EM_SETSEL:
            // wParam goes through intptr_t so that a start of -1 keeps its sign.
            SetSelection(static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<int>(lParam));
            return 0;
        case EM_REPLACESEL:
            ReplaceSelection(*reinterpret_cast<const std::string*>(lParam));
            return 0;
        case WM_SETTEXT:
            m_selStart = m_selEnd = 0;
            return Window::DefWindowProc(message, wParam, lParam);
        default:
            return Window::DefWindowProc(message, wParam, lParam);
    }
}

void Edit::SetSel(int start, int end) const {
    Send(EM_SETSEL, static_cast<WPARAM>(static_cast<std::intptr_t>(start)), end);
}

void Edit::ReplaceSel(const std::string& text) const {
    Send(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(&text));
}

void RegisterEditKind(ControlRegistry& registry) {
    registry.Add<EditControl>(WindowKind::Edit);
}

}  // namespace ui
