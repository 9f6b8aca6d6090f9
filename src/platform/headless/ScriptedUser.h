#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Clock.h"
#include "ui/Types.h"

namespace ui {
class Window;
class PopupMenuSession;
class VirtualClock;
}  // namespace ui

namespace headless {

// One thing the user does to the modal window on top. Returns false while it cannot be done
// yet (a condition it waits for); the user tries again at the next idle turn.
using Action = std::function<bool(ui::Window& top)>;

// What a popup menu looked like when it was shown: each command with whether it was grayed.
struct MenuSnapshot {
    struct Entry {
        unsigned id = 0;
        std::string text;
        bool separator = false;
        bool grayed = false;
    };
    std::vector<Entry> entries;
    bool IsGrayed(unsigned id) const;
    bool Has(unsigned id) const;
};

// The user of the tests. A test says beforehand what the user does when a given dialog,
// message box or popup menu opens; the user does it one action per idle turn of the message
// loop, through the same input functions a real view calls. Everything shown is recorded.
//
// Without a script: a message box is answered with OK, a popup menu is dismissed, and any
// other modal window is noted as unexpected and closed with Esc.
class ScriptedUser {
public:
    // Actions for the next opening of the dialog with this template id (`times` openings, or
    // every one for 0).
    ScriptedUser& OnDialog(int templateId, std::vector<Action> actions, int times = 1);
    // Actions for the next message box; without one, message boxes are answered with OK.
    ScriptedUser& OnMessageBox(std::vector<Action> actions, int times = 1);
    // Actions for the next open-file dialog.
    ScriptedUser& OnFileDialog(std::vector<Action> actions, int times = 1);
    // Actions for the next property sheet.
    ScriptedUser& OnPropertySheet(std::vector<Action> actions, int times = 1);
    // What to do with the next popup menu: choose a command, or nullopt to dismiss it.
    ScriptedUser& OnPopupMenu(std::function<std::optional<unsigned>(const MenuSnapshot&)> choose, int times = 1);

    const std::vector<std::string>& MessageBoxTexts() const { return m_messageBoxTexts; }
    const std::vector<MenuSnapshot>& ShownMenus() const { return m_shownMenus; }
    // Modal windows that opened without a script, described in words.
    const std::vector<std::string>& Unexpected() const { return m_unexpected; }
    // Actions that could not be carried out, described in words.
    const std::vector<std::string>& Failures() const { return m_failures; }
    void ReportFailure(std::string what) { m_failures.push_back(std::move(what)); }

    // Called by the headless view.
    std::vector<Action> ActionsForModal(ui::Window& window);
    void HandlePopupMenu(ui::PopupMenuSession& session);

private:
    enum class Target { Dialog, MessageBox, PropertySheet, FileDialog };
    struct Rule {
        Target target;
        int templateId;
        std::vector<Action> actions;
        int remaining;  // 0: every time
    };
    struct MenuRule {
        std::function<std::optional<unsigned>(const MenuSnapshot&)> choose;
        int remaining;
    };
    std::optional<std::vector<Action>> TakeRule(Target target, int templateId);

    std::vector<Rule> m_rules;
    std::vector<MenuRule> m_menuRules;
    std::vector<std::string> m_messageBoxTexts;
    std::vector<MenuSnapshot> m_shownMenus;
    std::vector<std::string> m_unexpected;
    std::vector<std::string> m_failures;
};

// The actions a script is made of. Controls are found by id in the modal window on top (in a
// property sheet: in its active page first).
namespace act {
Action Click(int controlId);
Action Type(int controlId, std::string text);
Action Check(int controlId, bool checked);
Action SetHotKey(int controlId, unsigned short virtualKey, unsigned short modifiers);
Action StepUpDown(int controlId, int delta);
Action DoubleClickItem(int listId, int index);
Action SelectTab(int index);
// In an open-file dialog: open a folder; click or double-click the entry with the name.
Action OpenFolder(std::string folder);
Action SelectEntry(std::string name);
Action ConfirmEntry(std::string name);
Action PressEnter();
Action PressEscape();
Action PressCloseBox();
// Moves the virtual clock on; due timers tick at the next turns.
Action Advance(ui::VirtualClock& clock, ui::Duration by);
// Waits (the loop keeps running) until the condition holds.
Action WaitUntil(std::function<bool()> condition);
// Runs any code, such as checks of what the window shows.
Action Do(std::function<void(ui::Window& top)> body);
}  // namespace act

// The control with the id under `top`, preferring visible ones; null when none.
ui::Window* FindControl(ui::Window& top, int controlId);

}  // namespace headless
