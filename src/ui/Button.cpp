/*
 * Handles the button model's check state, finds a radio button's group among its parent's
 * children, and registers the model class for each button and static kind.
 */
#include "ui/Button.h"

#include "ui/ControlRegistry.h"
#include "ui/Messages.h"

namespace ui {

LRESULT ButtonControl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case BM_GETCHECK: return m_check;
        case BM_SETCHECK:
            // Any int is stored without a range test. The view is told only when the value
            // actually changes, and the message always returns 0.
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

std::vector<Window*> RadioGroup(Window& radio) {
    std::vector<Window*> group;
    Window* parent = radio.GetParent();
    // With no parent, or when the button is not among its parent's children, the group is the
    // button alone.
    if (parent == nullptr) return {&radio};
    const auto& siblings = parent->Children();
    size_t self = 0;
    while (self < siblings.size() && siblings[self] != &radio) ++self;
    if (self == siblings.size()) return {&radio};
    size_t first = self;
    while (first > 0 && (siblings[first]->Style() & WS_GROUP) == 0) --first;
    for (size_t i = first; i < siblings.size(); ++i) {
        // The start itself has WS_GROUP, so it is skipped here, and the next WS_GROUP ends the
        // group.
        if (i != first && (siblings[i]->Style() & WS_GROUP) != 0) break;
        if (siblings[i]->Kind() == WindowKind::RadioButton) group.push_back(siblings[i]);
    }
    return group;
}

void RegisterButtonKinds(ControlRegistry& registry) {
    for (WindowKind kind : {WindowKind::PushButton, WindowKind::DefPushButton, WindowKind::CheckBox,
                            WindowKind::RadioButton, WindowKind::GroupBox}) {
        registry.Add<ButtonControl>(kind);
    }
    registry.Add<StaticControl>(WindowKind::Label);
    registry.Add<StaticControl>(WindowKind::Icon);
}

}  // namespace ui
