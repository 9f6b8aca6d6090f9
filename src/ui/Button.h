#pragma once

#include <vector>

#include "ui/ControlRef.h"
#include "ui/Window.h"

namespace ui {

// Push buttons, check boxes, radio buttons and group boxes: one model, the kind tells which.
class ButtonControl final : public Window {
public:
    explicit ButtonControl(WindowKind kind) : Window(kind) {}

    int Check() const { return m_check; }

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int m_check = 0;
};

// Static texts and icons.
class StaticControl final : public Window {
public:
    explicit StaticControl(WindowKind kind) : Window(kind) {}
};

// The radio buttons of the group the radio button belongs to, in tab order. A group runs from a control with WS_GROUP to the next one, and other
// controls inside it (a group box drawn between two buttons) do not end it.
std::vector<Window*> RadioGroup(Window& radio);

class Button : public ControlRef {
public:
    using ControlRef::ControlRef;
    int GetCheck() const;
    void SetCheck(int check) const;
};

class ControlRegistry;
// ButtonControl models push buttons, check boxes, radio buttons and group boxes;
// StaticControl models labels and icons.
void RegisterButtonKinds(ControlRegistry& registry);

}  // namespace ui
