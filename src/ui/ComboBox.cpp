/*
 * Handles the combo box model's list messages: adding texts, counting them, and getting or setting
 * the selection. It also registers the model for its kind.
 */
#include "ui/ComboBox.h"

#include "ui/ControlRegistry.h"
#include "ui/Messages.h"

namespace ui {

LRESULT ComboBoxControl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case CB_ADDSTRING:
            // lParam must point to a std::string, whose text is copied. The result is the new
            // item's index.
            m_items.push_back(*reinterpret_cast<const std::string*>(lParam));
            NotifyView(Change::Items);
            return static_cast<LRESULT>(m_items.size() - 1);
        case CB_GETCOUNT: return static_cast<LRESULT>(m_items.size());
        case CB_GETCURSEL: return m_curSel;
        case CB_SETCURSEL: {
            int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
            // An index out of range, such as 5 with three items, or -1, clears the selection to
            // -1. The view is still notified, and -1 is returned.
            m_curSel = (index >= 0 && index < static_cast<int>(m_items.size())) ? index : -1;
            NotifyView(Change::Selection);
            return m_curSel;
        }
        default: return Window::DefWindowProc(message, wParam, lParam);
    }
}

void RegisterComboBoxKind(ControlRegistry& registry) {
    registry.Add<ComboBoxControl>(WindowKind::ComboBox);
}

}  // namespace ui
