#pragma once

#include <string>

#include "ui/Types.h"

namespace ui {

class Window;
class ListBoxControl;
class EditControl;
class HotKeyControl;
class UpDownControl;
class PropertySheet;
class PopupMenuSession;
class FileDialog;
class ComboBoxControl;
class Menu;

// What a user can do, turned into the messages the program receives. Views call these for
// real input; the scripted user of the tests calls the same functions, so both reach the
// program the same way. Input to a window that is disabled, hidden, or inside a disabled
// window (the owner of an open modal dialog) is ignored, as the platform ignores it; each
// function returns false then. UI thread only.
namespace input {

// A click on a push button, check box or radio button: check boxes toggle, radio buttons
// take the check from the others of their group; the parent gets BN_CLICKED.
bool Click(Window& button);
// A single click on a list item: selection moves, LBN_SELCHANGE when the list notifies.
bool SelectListItem(ListBoxControl& list, int index);
// A double click on a list item: selection moves, then LBN_DBLCLK when the list notifies.
bool DoubleClickListItem(ListBoxControl& list, int index);
// The user replaced the whole text of an editable field; EN_CHANGE follows.
bool TypeText(EditControl& edit, const std::string& text);
// The user pressed a key combination in a hot key field (HOTKEYF_ modifiers, virtual key).
bool SetHotKey(HotKeyControl& control, WORD virtualKey, WORD modifiers);
// An arrow of an up-down control: +1 up, -1 down.
bool StepUpDown(UpDownControl& control, int delta);
// Enter in a dialog: the focused push button, else the default command.
bool PressEnter(Window& topLevel);
// Esc in a dialog: IDCANCEL.
bool PressEscape(Window& topLevel);
// The close box of a top-level window (SC_CLOSE).
bool PressCloseBox(Window& topLevel);
// The minimise box (SC_MINIMIZE).
bool PressMinimize(Window& topLevel);
// An item of the window's system menu.
bool ChooseSystemCommand(Window& topLevel, UINT command);
// An item of a drop-down list; the parent gets CBN_SELCHANGE.
bool SelectComboItem(ComboBoxControl& combo, int index);
// The user opened the window's system menu: the window may gray items (WM_INITMENUPOPUP
// with the system-menu flag) before the view shows it. Null when the window has none.
Menu* OpenSystemMenu(Window& topLevel);
// A tab of a property sheet.
bool SelectTab(PropertySheet& sheet, int index);
// Ctrl+Tab (step 1) or Ctrl+Shift+Tab (step -1) in a property sheet: the next or previous
// page, with the focus on its first control that takes it.
bool TurnPage(PropertySheet& sheet, int step);
// A popup menu's item, or a click elsewhere.
bool ChooseMenuItem(PopupMenuSession& session, UINT command);
void DismissMenu(PopupMenuSession& session);
// The focus moves to a control (a click into it, Tab).
bool Focus(Window& window);

// The open-file dialog: the user opened a folder (by double click, the folder list, typing a
// path), or double-clicked the entry at the index.
bool OpenFolder(FileDialog& dialog, const std::string& folder);
bool ConfirmEntry(FileDialog& dialog, int index);

}  // namespace input
}  // namespace ui
