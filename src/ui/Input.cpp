/*
 * Turns what a user does into the state changes and messages a program would see. Each public
 * function first asks the target whether it accepts input and returns false, changing nothing,
 * when it does not. Control notifications go through Notify, which posts WM_COMMAND to the parent
 * with the control's id, the code and its handle. Enter, Escape and the system commands post to
 * the top-level window itself. Page, menu and file-dialog actions hand over to those objects' own
 * methods.
 */
#include "ui/Input.h"

#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Menu.h"
#include "ui/Edit.h"
#include "ui/FileDialog.h"
#include "ui/HotKey.h"
#include "ui/ListBox.h"
#include "ui/Messages.h"
#include "ui/PopupMenu.h"
#include "ui/PropertySheet.h"
#include "ui/UpDown.h"

namespace ui::input {

namespace {

// A control without a parent notifies nobody. The id is cut to 16 bits to fit the low word of
// wParam, and the notification code goes in the high word.
void Notify(Window& control, WORD code) {
    if (Window* parent = control.GetParent()) {
        parent->PostMessage(WM_COMMAND, MakeWParam(static_cast<WORD>(control.GetDlgCtrlID()), code),
                            static_cast<LPARAM>(control.Handle()));
    }
}

// The clicked button gets BST_CHECKED and every other member of its group gets BST_UNCHECKED.
void CheckRadio(Window& radio) {
    for (Window* member : RadioGroup(radio)) {
        member->SendMessage(BM_SETCHECK, member == &radio ? BST_CHECKED : BST_UNCHECKED);
    }
}

// Depth first: a child is tested before its own descendants, and the first focused window found is
// returned. Null when no descendant has the focus.
Window* FocusedChild(Window& topLevel) {
    for (Window* child : topLevel.Children()) {
        if (child->HasFocus()) return child;
        if (Window* inner = FocusedChild(*child)) return inner;
    }
    return nullptr;
}

// The command Enter chooses: the window's default push button, else IDOK.
int DefaultCommand(Window& topLevel) {
    for (Window* child : topLevel.Children()) {
        if (child->Kind() == WindowKind::DefPushButton) return child->GetDlgCtrlID();
    }
    return IDOK;
}

}  // namespace

// Kinds other than the three button kinds return false, with no focus change and no notification.
// Push buttons change no state. All accepted kinds take the focus before BN_CLICKED is posted.
bool Click(Window& button) {
    if (!button.AcceptsInput()) return false;
    switch (button.Kind()) {
        case WindowKind::CheckBox:
            // Any nonzero check state becomes unchecked; zero becomes checked.
            button.SendMessage(BM_SETCHECK, button.SendMessage(BM_GETCHECK) ? BST_UNCHECKED : BST_CHECKED);
            break;
        case WindowKind::RadioButton: CheckRadio(button); break;
        case WindowKind::PushButton:
        case WindowKind::DefPushButton: break;
        default: return false;
    }
    button.SetFocus();
    Notify(button, BN_CLICKED);
    return true;
}

// The index must lie inside the current items, so -1 cannot clear the selection this way. Without
// LBS_NOTIFY the selection still moves, but the parent hears nothing.
bool SelectListItem(ListBoxControl& list, int index) {
    if (!list.AcceptsInput() || index < 0 || index >= static_cast<int>(list.Items().size())) return false;
    list.SetFocus();
    list.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index));
    if (list.Style() & LBS_NOTIFY) Notify(list, LBN_SELCHANGE);
    return true;
}

// The double click happens only after a successful selection. With LBS_NOTIFY the parent therefore
// gets LBN_SELCHANGE and then LBN_DBLCLK, in that order.
bool DoubleClickListItem(ListBoxControl& list, int index) {
    if (!SelectListItem(list, index)) return false;
    if (list.Style() & LBS_NOTIFY) Notify(list, LBN_DBLCLK);
    return true;
}

// A read-only field refuses just as a disabled one does. EN_CHANGE is posted even when the new
// text equals the old.
bool TypeText(EditControl& edit, const std::string& text) {
    if (!edit.AcceptsInput() || edit.IsReadOnly()) return false;
    edit.SetFocus();
    edit.SetWindowText(text);
    Notify(edit, EN_CHANGE);
    return true;
}

bool SetHotKey(HotKeyControl& control, WORD virtualKey, WORD modifiers) {
    if (!control.AcceptsInput()) return false;
    control.SetFocus();
    // Each part keeps only its low byte, then the two are packed: virtualKey 0x41 with modifiers
    // 0x06 gives 0x0641. No notification follows.
    control.SendMessage(HKM_SETHOTKEY, static_cast<WPARAM>((virtualKey & 0xFF) | ((modifiers & 0xFF) << 8)));
    return true;
}

bool StepUpDown(UpDownControl& control, int delta) {
    if (!control.AcceptsInput()) return false;
    control.Step(delta);
    return true;
}

// A focused push button is clicked itself, so its own id goes out with BN_CLICKED. Otherwise the
// default command is posted with lParam 0.
bool PressEnter(Window& topLevel) {
    if (!topLevel.AcceptsInput()) return false;
    Window* focused = FocusedChild(topLevel);
    if (focused != nullptr && (focused->Kind() == WindowKind::PushButton || focused->Kind() == WindowKind::DefPushButton)) {
        return Click(*focused);
    }
    int command = DefaultCommand(topLevel);
    // Only a disabled control with that id blocks the command. When no control has the id, the
    // command is still posted.
    if (Window* button = topLevel.GetDlgItem(command); button != nullptr && !button->IsWindowEnabled()) return false;
    topLevel.PostMessage(WM_COMMAND, MakeWParam(static_cast<WORD>(command), BN_CLICKED), 0);
    return true;
}

bool PressEscape(Window& topLevel) {
    if (!topLevel.AcceptsInput()) return false;
    // IDCANCEL is posted whether or not any Cancel button exists or is enabled.
    topLevel.PostMessage(WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), 0);
    return true;
}

bool PressCloseBox(Window& topLevel) { return ChooseSystemCommand(topLevel, SC_CLOSE); }

bool PressMinimize(Window& topLevel) { return ChooseSystemCommand(topLevel, SC_MINIMIZE); }

// The command travels in wParam. Nothing here checks that the system menu has the item or that the
// item is enabled.
bool ChooseSystemCommand(Window& topLevel, UINT command) {
    if (!topLevel.AcceptsInput()) return false;
    topLevel.PostMessage(WM_SYSCOMMAND, command, 0);
    return true;
}

// Unlike the list box, CBN_SELCHANGE is posted whatever the combo box's style.
bool SelectComboItem(ComboBoxControl& combo, int index) {
    if (!combo.AcceptsInput() || index < 0 || index >= static_cast<int>(combo.Items().size())) return false;
    combo.SetFocus();
    combo.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
    Notify(combo, CBN_SELCHANGE);
    return true;
}

Menu* OpenSystemMenu(Window& topLevel) {
    if (!topLevel.AcceptsInput()) return nullptr;
    Menu* menu = topLevel.GetSystemMenu();
    // The message is sent rather than posted, so the window's handler can gray items before the
    // caller shows the menu. MakeLParam(0, 1) carries the system-menu flag.
    if (menu != nullptr) topLevel.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MakeLParam(0, 1));
    return menu;
}

bool SelectTab(PropertySheet& sheet, int index) {
    if (!sheet.AcceptsInput()) return false;
    return sheet.SetActivePage(index);
}

bool TurnPage(PropertySheet& sheet, int step) {
    if (!sheet.AcceptsInput()) return false;
    return sheet.TurnPage(step);
}

// No AcceptsInput check is made here; the session alone decides what a choice or a dismissal does.
bool ChooseMenuItem(PopupMenuSession& session, UINT command) { return session.Choose(command); }

void DismissMenu(PopupMenuSession& session) { session.Dismiss(); }

bool Focus(Window& window) {
    if (!window.AcceptsInput()) return false;
    window.SetFocus();
    return true;
}

// This returns true whenever the dialog accepts input, whatever the dialog then does with the
// folder or the index.
bool OpenFolder(FileDialog& dialog, const std::string& folder) {
    if (!dialog.AcceptsInput()) return false;
    dialog.OpenFolder(folder);
    return true;
}

bool ConfirmEntry(FileDialog& dialog, int index) {
    if (!dialog.AcceptsInput()) return false;
    dialog.ConfirmEntry(index);
    return true;
}

}  // namespace ui::input
