#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Types.h"

namespace ui {

// A menu: items with command ids, separators and pop-ups, each item enabled or grayed.
// Menu resources are Menus built once by the program; loading one gives a fresh copy, so
// graying a shown menu never changes the resource.
class Menu {
public:
    struct Item {
        UINT id = 0;
        std::string text;
        bool separator = false;
        bool grayed = false;
        bool checked = false;
        std::unique_ptr<Menu> popup;
    };

    Menu() = default;
    Menu(const Menu& other);
    Menu& operator=(const Menu& other);
    Menu(Menu&&) = default;
    Menu& operator=(Menu&&) = default;

    // The default items of a window's system menu.
    static Menu StandardSystemMenu();

    // MF_STRING with an id and text, or MF_SEPARATOR; MF_GRAYED may be combined.
    void AppendMenu(UINT flags, UINT id = 0, std::string text = {});
    void AppendPopup(std::string text, Menu popup);

    // Sets MF_GRAYED (or MF_ENABLED) on the item found by command (MF_BYCOMMAND, searching
    // pop-ups too) or by position (MF_BYPOSITION). Returns the previous state, or
    // 0xFFFFFFFF when there is no such item.
    UINT EnableMenuItem(UINT idOrPosition, UINT flags);
    UINT GetMenuState(UINT idOrPosition, UINT flags) const;

    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    UINT GetMenuItemID(int position) const;
    Menu* GetSubMenu(int position) const;
    const std::vector<Item>& Items() const { return m_items; }

    // The item with this command id, searched in pop-ups too; null when none.
    const Item* FindCommand(UINT id) const;

private:
    Item* Locate(UINT idOrPosition, UINT flags);
    std::vector<Item> m_items;
};

}  // namespace ui
