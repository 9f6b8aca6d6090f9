/*
 * Implements the exchanges that a dialog's DoDataExchange calls in turn on one DataExchange run.
 * Each exchange first checks Failed, so one refusal skips the rest of the run. It then finds its
 * control through PrepareControl, which also makes that control the one a later refusal focuses. A
 * missing control is skipped without a message. Saving parses integers with ParseDialogInteger and
 * refuses bad input through Fail.
 */
#include "ui/DataExchange.h"

#include <cctype>
#include <limits>

#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/MessageBox.h"
#include "ui/Messages.h"

namespace ui {

Window* DataExchange::PrepareControl(int id) {
    m_lastControl = m_dialog.GetDlgItem(id);
    return m_lastControl;
}

// The run is marked failed before the message box shows. The last prepared control then gets the
// focus and EM_SETSEL 0, -1, which for an edit field selects its whole text for retyping.
void DataExchange::Fail(const std::string& message) {
    m_failed = true;
    MessageBox(message, MB_OK | MB_ICONEXCLAMATION, &m_dialog);
    if (m_lastControl != nullptr && m_lastControl->IsCreated()) {
        m_lastControl->SetFocus();
        m_lastControl->SendMessage(EM_SETSEL, 0, -1);
    }
}

// Leading blanks and one sign are skipped, and at least one digit must follow with nothing after
// it, so " 12" passes but "12 " and "-" fail.
bool ParseDialogInteger(const std::string& text, int& value) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        // The magnitude may reach INT_MAX + 1 so that "-2147483648" parses; the positive check
        // below then refuses "2147483648".
        if (magnitude > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
    }
    long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(signedValue);
    return true;
}

std::string OutOfRangeMessage(int minimum, int maximum) {
    return std::to_string(minimum) + " から " + std::to_string(maximum) + " までの整数を入力してください。";
}

void DdxControl(DataExchange& dx, int id, ControlRef& control) {
    if (dx.Failed()) return;
    control.Attach(dx.PrepareControl(id));
}

void DdxText(DataExchange& dx, int id, int& value) {
    if (dx.Failed()) return;
    Window* control = dx.PrepareControl(id);
    if (control == nullptr) return;
    if (!dx.IsSaving()) {
        control->SetWindowText(std::to_string(value));
        return;
    }
    int parsed = 0;
    if (!ParseDialogInteger(control->GetWindowText(), parsed)) {
        dx.Fail(kNotAnIntegerMessage);
        return;
    }
    value = parsed;
}

void DdxText(DataExchange& dx, int id, std::string& value) {
    if (dx.Failed()) return;
    Window* control = dx.PrepareControl(id);
    if (control == nullptr) return;
    if (dx.IsSaving()) {
        value = control->GetWindowText();
    } else {
        control->SetWindowText(value);
    }
}

// Refuses through the control last prepared, so it must follow the DdxText of the same field;
// loading never checks.
void DdvMinMaxInt(DataExchange& dx, int value, int minimum, int maximum) {
    if (dx.Failed() || !dx.IsSaving()) return;
    if (value < minimum || value > maximum) dx.Fail(OutOfRangeMessage(minimum, maximum));
}

void DdxCheck(DataExchange& dx, int id, int& value) {
    if (dx.Failed()) return;
    Window* control = dx.PrepareControl(id);
    if (control == nullptr) return;
    if (dx.IsSaving()) {
        value = static_cast<int>(control->SendMessage(BM_GETCHECK));
    } else {
        control->SendMessage(BM_SETCHECK, value != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
}

void DdxRadio(DataExchange& dx, int id, int& value) {
    if (dx.Failed()) return;
    Window* first = dx.PrepareControl(id);
    if (first == nullptr) return;
    // Saving starts at -1 and each checked member overwrites it, so the last checked button wins.
    // Loading checks only the member at value, so -1 clears the group.
    if (dx.IsSaving()) value = -1;
    int index = 0;
    for (Window* member : RadioGroup(*first)) {
        if (dx.IsSaving()) {
            if (member->SendMessage(BM_GETCHECK) != 0) value = index;
        } else {
            member->SendMessage(BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED);
        }
        ++index;
    }
}

}  // namespace ui
