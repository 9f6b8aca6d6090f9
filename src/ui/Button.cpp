#include "ui/Button.h"

#include "ui/Messages.h"

namespace ui {

LRESULT ButtonControl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case BM_GETCHECK: return m_check;
        case BM_SETCHECK:
            if (m_check != static_cast<int>(wParam)) {
                m_check = static_cast<int>(wParam);
                NotifyView(Change::Check);
            }
            return 0;
        default: return Window::DefWindowProc(message, wParam, lParam);
    }
}

int Button::GetCheck() const { return static_cast<int>(Send(BM_GETCHECK)); }
void Button::SetCheck(int check) const { Send(BM_SETCHECK, static_cast<WPARAM>(check)); }

}  // namespace ui
