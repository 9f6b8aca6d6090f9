#pragma once

#include "ui/ControlRef.h"
#include "ui/Window.h"

namespace ui {

// An edit field: its text and the selected range [start, end) in bytes.
class EditControl final : public Window {
public:
    EditControl() : Window(WindowKind::Edit) {}

    bool IsReadOnly() const { return (Style() & 0x0800) != 0; }
    int SelectionStart() const { return m_selStart; }
    int SelectionEnd() const { return m_selEnd; }

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SetSelection(int start, int end);
    void ReplaceSelection(const std::string& text);

    int m_selStart = 0;
    int m_selEnd = 0;
};

class Edit : public ControlRef {
public:
    using ControlRef::ControlRef;
    // Selects [start, end); end -1 means the end of the text; start -1 removes the selection.
    void SetSel(int start, int end) const;
    void ReplaceSel(const std::string& text) const;
};

class ControlRegistry;
// EditControl models WindowKind::Edit.
void RegisterEditKind(ControlRegistry& registry);

}  // namespace ui
