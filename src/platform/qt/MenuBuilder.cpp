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
            QMenu* sub = target.addMenu(ToQString(item.text));
            sub->setEnabled(!item.grayed);
            FillMenu(*sub, *item.popup, choose);
            continue;
        }
        QAction* action = target.addAction(ToQString(item.text));
        action->setEnabled(!item.grayed);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        ui::UINT id = item.id;
        QObject::connect(action, &QAction::triggered, &target, [choose, id] { choose(id); });
    }
}

}  // namespace qtview
