#pragma once

#include <string>

#include "ui/ControlRef.h"

namespace ui {

class Dialog;
class Window;

// One run of a dialog's data exchange. Loading copies members into controls; saving copies
// controls into members and validates. The first refused field shows its message, gets the
// focus and stops the run: later exchanges of the same run do nothing.
class DataExchange {
public:
    DataExchange(Dialog& dialog, bool saveAndValidate) : m_dialog(dialog), m_saveAndValidate(saveAndValidate) {}

    bool IsSaving() const { return m_saveAndValidate; }
    bool Failed() const { return m_failed; }

    // The control with the id, remembered as the one a following validation refers to.
    Window* PrepareControl(int id);
    // Refuses the last prepared control: message box, focus, and the run stops.
    void Fail(const std::string& message);

private:
    Dialog& m_dialog;
    bool m_saveAndValidate;
    bool m_failed = false;
    Window* m_lastControl = nullptr;
};

// Attaches the control with the id to the reference (both directions).
void DdxControl(DataExchange& dx, int id, ControlRef& control);
// A decimal integer: loading writes it as text; saving accepts optional blanks, an optional
// sign and digits that fit 32 bits, nothing else ("整数を入力してください。").
void DdxText(DataExchange& dx, int id, int& value);
void DdxText(DataExchange& dx, int id, std::string& value);
// On saving, refuses a value outside [minimum, maximum] for the last exchanged field
// ("0 から 9999 までの整数を入力してください。" with the field's bounds).
void DdvMinMaxInt(DataExchange& dx, int value, int minimum, int maximum);
// A check box: 0 unchecked, 1 checked.
void DdxCheck(DataExchange& dx, int id, int& value);
// A radio group beginning at the id: the index of the checked button, -1 for none.
void DdxRadio(DataExchange& dx, int id, int& value);

// The integer a field holds, as data exchange reads it; false when it is not one.
bool ParseDialogInteger(const std::string& text, int& value);

inline constexpr const char* kNotAnIntegerMessage = "整数を入力してください。";
std::string OutOfRangeMessage(int minimum, int maximum);

}  // namespace ui
