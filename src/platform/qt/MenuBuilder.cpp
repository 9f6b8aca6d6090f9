/*
 * Turns a framework menu into QMenu actions. FillMenu builds the actions recursively, storing each
 * command id in the action's data and wiring its trigger to `choose`. RefreshMenu compares the
 * existing actions with the menu through SameItems. It only updates enabled and checked states
 * when they match, and otherwise clears the menu and refills it.
 */
#include "platform/qt/MenuBuilder.h"

#include "platform/qt/Text.h"

namespace qtview {

void FillMenu(QMenu& target, const ui::Menu& menu, const std::function<void(ui::UINT)>& choose) {
    for (const ui::Menu::Item& item : menu.Items()) {
        if (item.separator) {
            target.addSeparator();
            continue;
        }
        if (item.popup) {
            // A grayed pop-up disables the whole submenu; its items are still filled.
            QMenu* sub = target.addMenu(ToQString(item.text));
            sub->setEnabled(!item.grayed);
            FillMenu(*sub, *item.popup, choose);
            continue;
        }
        QAction* action = target.addAction(ToQString(item.text));
        // The id stored here is what SameItems compares on a later refresh.
        action->setData(item.id);
        action->setEnabled(!item.grayed);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        ui::UINT id = item.id;
        // The lambda holds its own copies of `choose` and the id. With `target` as context, the
        // connection goes when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, &target, [choose, id] { choose(id); });
    }
}

namespace {

// The same items in the same order: separators, texts and command ids; pop-ups never count
// as the same.
bool SameItems(const QMenu& target, const ui::Menu& menu) {
    const QList<QAction*> actions = target.actions();
    // A different number of items means a rebuild.
    if (actions.size() != qsizetype(menu.Items().size())) return false;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const ui::Menu::Item& item = menu.Items()[size_t(i)];
        const QAction& action = *actions[i];
        // Any pop-up, on either side, makes the menus differ, so a menu with submenus is always
        // rebuilt.
        if (item.popup || action.menu() != nullptr || action.isSeparator() != item.separator) return false;
        if (!item.separator && (action.text() != ToQString(item.text) || action.data().toUInt() != item.id)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void RefreshMenu(QMenu& target, const ui::Menu& menu, const std::function<void(ui::UINT)>& choose) {
    // Clearing removes every action and submenu before refilling, including their connections.
    if (!SameItems(target, menu)) {
        target.clear();
        FillMenu(target, menu, choose);
        return;
    }
    const QList<QAction*> actions = target.actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const ui::Menu::Item& item = menu.Items()[size_t(i)];
        if (item.separator) continue;
        actions[i]->setEnabled(!item.grayed);
        // An unchecked item loses its check mark entirely, as FillMenu would have left it.
        actions[i]->setCheckable(item.checked);
        actions[i]->setChecked(item.checked);
    }
}

}  // namespace qtview
