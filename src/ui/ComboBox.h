#pragma once

#include <string>
#include <vector>

#include "ui/ControlRef.h"
#include "ui/Window.h"

namespace ui {

// A drop-down list: texts and the selected index (-1 for none).
class ComboBoxControl final : public Window {
public:
    ComboBoxControl() : Window(WindowKind::ComboBox) {}
    const std::vector<std::string>& Items() const { return m_items; }
    int CurSel() const { return m_curSel; }

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<std::string> m_items;
    int m_curSel = -1;
};

class ControlRegistry;
// ComboBoxControl models WindowKind::ComboBox.
void RegisterComboBoxKind(ControlRegistry& registry);

}  // namespace ui
