/*
 * Holds a test's scripted answers to modal windows and popup menus, and builds the actions those
 * answers are made of. Rules are stored in the order they are registered. The headless view calls
 * ActionsForModal when a modal window opens and gets a list of actions for it. Popup menus are
 * handled directly through HandlePopupMenu. Message box texts, shown menus, unscripted windows and
 * failed menu choices are all recorded for the test to inspect. Each act:: builder returns a
 * closure that looks up its control or dialog on the top window and throws std::runtime_error when
 * it cannot act.
 */
#include "platform/headless/ScriptedUser.h"

#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/Edit.h"
#include "ui/FileDialog.h"
#include "ui/HotKey.h"
#include "ui/Input.h"
#include "ui/ListBox.h"
#include "ui/Menu.h"
#include "ui/MessageBox.h"
#include "ui/Messages.h"
#include "ui/PopupMenu.h"
#include "ui/PropertySheet.h"
#include "ui/UpDown.h"

namespace headless {

// An unknown id also gives false, so a missing command looks like an enabled one; use Has to tell
// the two apart.
bool MenuSnapshot::IsGrayed(unsigned id) const {
    for (const Entry& entry : entries) {
        if (!entry.separator && entry.id == id) return entry.grayed;
    }
    return false;
}

bool MenuSnapshot::Has(unsigned id) const {
    for (const Entry& entry : entries) {
        if (!entry.separator && entry.id == id) return true;
    }
    return false;
}

namespace {

MenuSnapshot Snapshot(const ui::Menu& menu) {
    MenuSnapshot snapshot;
    for (const ui::Menu::Item& item : menu.Items()) {
        snapshot.entries.push_back({item.id, item.text, item.separator, item.grayed});
    }
    return snapshot;
}

// Depth-first search in child order. With visibleOnly, a hidden window's whole subtree is skipped.
// A property page never matches by its own id, but its children are still searched.
ui::Window* FindIn(ui::Window& root, int controlId, bool visibleOnly) {
    for (ui::Window* child : root.Children()) {
        if (visibleOnly && !child->IsWindowVisible()) continue;
        if (child->GetDlgCtrlID() == controlId && child->Kind() != ui::WindowKind::PropertyPage) return child;
        if (ui::Window* inner = FindIn(*child, controlId, visibleOnly)) return inner;
    }
    return nullptr;
}

std::string Describe(ui::Window& window) {
    if (auto* dialog = dynamic_cast<ui::Dialog*>(&window)) {
        return "dialog " + std::to_string(dialog->Template().id) + " \"" + window.GetWindowText() + "\"";
    }
    return "window \"" + window.GetWindowText() + "\"";
}

// Wraps an action on a control so a missing control is reported instead of ignored.
template <typename Control>
Action OnControl(int controlId, std::function<bool(Control&)> body) {
    // A missing control, a control of the wrong type, or a body that returns false all throw
    // instead of returning false. So such an action fails at once rather than waiting forever.
    return [controlId, body](ui::Window& top) {
        auto* control = dynamic_cast<Control*>(FindControl(top, controlId));
        if (control == nullptr || !body(*control)) {
            throw std::runtime_error("no usable control " + std::to_string(controlId) + " in " + Describe(top));
        }
        return true;
    };
}

}  // namespace

// The visible pass comes first so that a control on the shown page wins over one with the same id
// on a hidden page. The second pass still finds a control that is hidden.
ui::Window* FindControl(ui::Window& top, int controlId) {
    if (ui::Window* visible = FindIn(top, controlId, true)) return visible;
    return FindIn(top, controlId, false);
}

ScriptedUser& ScriptedUser::OnDialog(int templateId, std::vector<Action> actions, int times) {
    m_rules.push_back({Target::Dialog, templateId, std::move(actions), times});
    return *this;
}

ScriptedUser& ScriptedUser::OnMessageBox(std::vector<Action> actions, int times) {
    m_rules.push_back({Target::MessageBox, ui::kMessageBoxTemplateId, std::move(actions), times});
    return *this;
}

ScriptedUser& ScriptedUser::OnFileDialog(std::vector<Action> actions, int times) {
    m_rules.push_back({Target::FileDialog, 0, std::move(actions), times});
    return *this;
}

ScriptedUser& ScriptedUser::OnPropertySheet(std::vector<Action> actions, int times) {
    m_rules.push_back({Target::PropertySheet, 0, std::move(actions), times});
    return *this;
}

ScriptedUser& ScriptedUser::OnPopupMenu(std::function<std::optional<unsigned>(const MenuSnapshot&)> choose,
                                        int times) {
    m_menuRules.push_back({std::move(choose), times});
    return *this;
}

// The first matching rule in registration order wins. The actions are copied before the erase,
// because erasing invalidates it. With times 2, the first take leaves remaining at 1 and the
// second erases the rule. A rule with 0, or a negative count, is never decremented and so serves
// every opening.
std::optional<std::vector<Action>> ScriptedUser::TakeRule(Target target, int templateId) {
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        if (it->target != target || it->templateId != templateId) continue;
        std::vector<Action> actions = it->actions;
        if (it->remaining > 0 && --it->remaining == 0) m_rules.erase(it);
        return actions;
    }
    return std::nullopt;
}

// The checks run in a fixed order: property sheet by kind, then file dialog, then message box by
// template id, then any other dialog by its template id.
std::vector<Action> ScriptedUser::ActionsForModal(ui::Window& window) {
    if (window.Kind() == ui::WindowKind::PropertySheet) {
        if (auto actions = TakeRule(Target::PropertySheet, 0)) return *actions;
        m_unexpected.push_back("property sheet \"" + window.GetWindowText() + "\"");
        return {act::PressEscape()};
    }
    if (dynamic_cast<ui::FileDialog*>(&window) != nullptr) {
        if (auto actions = TakeRule(Target::FileDialog, 0)) return *actions;
        m_unexpected.push_back("open-file dialog \"" + window.GetWindowText() + "\"");
        return {act::PressEscape()};
    }
    auto* dialog = dynamic_cast<ui::Dialog*>(&window);
    if (dialog != nullptr && dialog->Template().id == ui::kMessageBoxTemplateId) {
        ui::Window* text = dialog->GetDlgItem(ui::kMessageBoxTextId);
        // The text is recorded whether or not a rule answers. A missing text control records an
        // empty string, so the list keeps one entry per message box.
        m_messageBoxTexts.push_back(text ? text->GetWindowText() : std::string());
        if (auto actions = TakeRule(Target::MessageBox, ui::kMessageBoxTemplateId)) return *actions;
        // An unscripted message box is not counted as unexpected.
        return {act::Click(ui::IDOK)};
    }
    if (dialog != nullptr) {
        if (auto actions = TakeRule(Target::Dialog, dialog->Template().id)) return *actions;
    }
    // A dialog without a matching rule, or a window of no known kind, is noted and closed with
    // Esc.
    m_unexpected.push_back(Describe(window));
    return {act::PressEscape()};
}

// The menu is recorded before any choice is made. Only the front rule is asked, so one with
// remaining 0 stays at the front and keeps later menu rules from ever being used.
void ScriptedUser::HandlePopupMenu(ui::PopupMenuSession& session) {
    MenuSnapshot snapshot = Snapshot(session.GetMenu());
    m_shownMenus.push_back(snapshot);
    std::optional<unsigned> choice;
    if (!m_menuRules.empty()) {
        MenuRule& rule = m_menuRules.front();
        choice = rule.choose(snapshot);
        if (rule.remaining > 0 && --rule.remaining == 0) m_menuRules.erase(m_menuRules.begin());
    }
    if (!choice) {
        ui::input::DismissMenu(session);
        return;
    }
    if (!ui::input::ChooseMenuItem(session, *choice)) {
        m_failures.push_back("menu item " + std::to_string(*choice) + " could not be chosen");
        // The menu is dismissed so that the session ends even though the choice failed.
        ui::input::DismissMenu(session);
    }
}

namespace act {

Action Click(int controlId) {
    return OnControl<ui::Window>(controlId, [](ui::Window& control) { return ui::input::Click(control); });
}

Action Type(int controlId, std::string text) {
    return OnControl<ui::EditControl>(controlId, [text](ui::EditControl& edit) { return ui::input::TypeText(edit, text); });
}

Action Check(int controlId, bool checked) {
    return OnControl<ui::ButtonControl>(controlId, [checked](ui::ButtonControl& button) {
        // No click happens when the button already has the wanted state. For example, Check(id,
        // true) on a box whose Check() returns 1 succeeds without input. Any nonzero state counts
        // as checked.
        return (button.Check() != 0) == checked || ui::input::Click(button);
    });
}

Action SetHotKey(int controlId, unsigned short virtualKey, unsigned short modifiers) {
    return OnControl<ui::HotKeyControl>(controlId, [=](ui::HotKeyControl& control) {
        return ui::input::SetHotKey(control, virtualKey, modifiers);
    });
}

Action StepUpDown(int controlId, int delta) {
    return OnControl<ui::UpDownControl>(controlId, [delta](ui::UpDownControl& control) {
        return ui::input::StepUpDown(control, delta);
    });
}

Action DoubleClickItem(int listId, int index) {
    return OnControl<ui::ListBoxControl>(listId, [index](ui::ListBoxControl& list) {
        return ui::input::DoubleClickListItem(list, index);
    });
}

Action SelectTab(int index) {
    return [index](ui::Window& top) {
        auto* sheet = dynamic_cast<ui::PropertySheet*>(&top);
        if (sheet == nullptr) throw std::runtime_error("SelectTab outside a property sheet");
        // The result is ignored and the action always succeeds.
        ui::input::SelectTab(*sheet, index);  // a refusal is the page's answer, not a fault
        return true;
    };
}

namespace {
ui::FileDialog& AsFileDialog(ui::Window& top) {
    auto* dialog = dynamic_cast<ui::FileDialog*>(&top);
    if (dialog == nullptr) throw std::runtime_error("not an open-file dialog: " + Describe(top));
    return *dialog;
}

// Returns the first entry whose name matches exactly, and throws with the folder path when none
// does.
int EntryIndex(ui::FileDialog& dialog, const std::string& name) {
    const auto& entries = dialog.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name == name) return static_cast<int>(i);
    }
    throw std::runtime_error("no entry \"" + name + "\" in " + dialog.GetFolderPath());
}
}  // namespace

Action OpenFolder(std::string folder) {
    return [folder](ui::Window& top) {
        if (!ui::input::OpenFolder(AsFileDialog(top), folder)) throw std::runtime_error("folder not opened");
        return true;
    };
}

Action SelectEntry(std::string name) {
    return [name](ui::Window& top) {
        ui::FileDialog& dialog = AsFileDialog(top);
        auto* list = dynamic_cast<ui::ListBoxControl*>(dialog.GetStandardControl(ui::kFileListId));
        // EntryIndex is evaluated only when the list exists, and its own error can be thrown
        // before any selection happens.
        if (list == nullptr || !ui::input::SelectListItem(*list, EntryIndex(dialog, name))) {
            throw std::runtime_error("entry not selectable: " + name);
        }
        return true;
    };
}

Action ConfirmEntry(std::string name) {
    return [name](ui::Window& top) {
        ui::FileDialog& dialog = AsFileDialog(top);
        auto* list = dynamic_cast<ui::ListBoxControl*>(dialog.GetStandardControl(ui::kFileListId));
        if (list == nullptr || !ui::input::DoubleClickListItem(*list, EntryIndex(dialog, name))) {
            throw std::runtime_error("entry not confirmable: " + name);
        }
        return true;
    };
}

Action PressEnter() {
    return [](ui::Window& top) {
        if (!ui::input::PressEnter(top)) throw std::runtime_error("Enter not accepted by " + Describe(top));
        return true;
    };
}

Action PressEscape() {
    return [](ui::Window& top) {
        if (!ui::input::PressEscape(top)) throw std::runtime_error("Esc not accepted by " + Describe(top));
        return true;
    };
}

Action PressCloseBox() {
    return [](ui::Window& top) {
        if (!ui::input::PressCloseBox(top)) throw std::runtime_error("close box not accepted by " + Describe(top));
        return true;
    };
}

Action Advance(ui::VirtualClock& clock, ui::Duration by) {
    // The clock is captured by reference, so it must outlive the script that holds this action.
    return [&clock, by](ui::Window&) {
        clock.Advance(by);
        return true;
    };
}

Action WaitUntil(std::function<bool()> condition) {
    // This is the only builder whose action can return false and so be tried again. The others
    // either throw or return true.
    return [condition](ui::Window&) { return condition(); };
}

Action Do(std::function<void(ui::Window& top)> body) {
    // Exceptions from body pass straight out of the action.
    return [body](ui::Window& top) {
        body(top);
        return true;
    };
}

}  // namespace act
}  // namespace headless
