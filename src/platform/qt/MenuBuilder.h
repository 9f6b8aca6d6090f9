#pragma once

#include <QMenu>
#include <functional>

#include "ui/Menu.h"

namespace qtview {

// Fills `target` with the items of a framework menu: separators, pop-ups as submenus, grayed
// items disabled, checked items checked. Choosing an item calls `choose` with its command id;
// nothing else about the choice is decided here.
void FillMenu(QMenu& target, const ui::Menu& menu, const std::function<void(ui::UINT)>& choose);

// Brings `target` in line with `menu`. Where it holds the same items already (filled from an
// earlier copy of the same menu), only their graying and checks change, so a menu on screen
// keeps its items; otherwise it is emptied and filled anew.
void RefreshMenu(QMenu& target, const ui::Menu& menu, const std::function<void(ui::UINT)>& choose);

}  // namespace qtview
