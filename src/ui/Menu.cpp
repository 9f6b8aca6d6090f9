/*
 * An in-memory menu tree whose items hold an id, text, flags and an owned pop-up submenu. Copies
 * are deep, so a copy shares no pop-up with its source. Lookup by command id goes through Locate,
 * which searches pop-ups recursively, while lookup by position looks only at the top level. Misses
 * report 0xFFFFFFFF or null.
 */
#include "ui/Menu.h"

#include "ui/Messages.h"

namespace ui {

namespace {
constexpr UINT kNoItem = 0xFFFFFFFF;

// unique_ptr cannot be copied, so each field is copied by hand and the pop-up is cloned through
// Menu's copy constructor, recursing to any depth.
Menu::Item CopyItem(const Menu::Item& item) {
    Menu::Item copy;
    copy.id = item.id;
    copy.text = item.text;
    copy.separator = item.separator;
    copy.grayed = item.grayed;
    copy.checked = item.checked;
    if (item.popup) copy.popup = std::make_unique<Menu>(*item.popup);
    return copy;
}
}  // namespace

Menu::Menu(const Menu& other) {
    for (const Item& item : other.m_items) m_items.push_back(CopyItem(item));
}

Menu& Menu::operator=(const Menu& other) {
    if (this != &other) {
        // The copy is built before m_items is replaced, so a copy that throws leaves this menu as
        // it was.
        Menu copy(other);
        m_items = std::move(copy.m_items);
    }
    return *this;
}

Menu Menu::StandardSystemMenu() {
    Menu menu;
    menu.AppendMenu(MF_STRING, SC_RESTORE, "元のサイズに戻す(&R)");
    menu.AppendMenu(MF_STRING, SC_MOVE, "移動(&M)");
    menu.AppendMenu(MF_STRING, SC_MINIMIZE, "最小化(&N)");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, SC_CLOSE, "閉じる(&C)");
    return menu;
}

// A separator keeps no id and no text, whatever is passed. MF_DISABLED is stored the same way as
// MF_GRAYED.
void Menu::AppendMenu(UINT flags, UINT id, std::string text) {
    Item item;
    item.separator = (flags & MF_SEPARATOR) != 0;
    item.id = item.separator ? 0 : id;
    item.text = item.separator ? std::string() : std::move(text);
    item.grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
    item.checked = (flags & MF_CHECKED) != 0;
    m_items.push_back(std::move(item));
}

// A pop-up item keeps id 0, and Locate never matches it by command.
void Menu::AppendPopup(std::string text, Menu popup) {
    Item item;
    item.text = std::move(text);
    item.popup = std::make_unique<Menu>(std::move(popup));
    m_items.push_back(std::move(item));
}

// By position, only the top level is indexed. By command, separators and pop-up items never match;
// the first match in depth-first order wins, so for items [pop-up holding 5, 5] the one inside the
// pop-up is found.
Menu::Item* Menu::Locate(UINT idOrPosition, UINT flags) {
    if (flags & MF_BYPOSITION) {
        return idOrPosition < m_items.size() ? &m_items[idOrPosition] : nullptr;
    }
    for (Item& item : m_items) {
        if (!item.separator && !item.popup && item.id == idOrPosition) return &item;
        if (item.popup) {
            if (Item* inner = item.popup->Locate(idOrPosition, flags)) return inner;
        }
    }
    return nullptr;
}

UINT Menu::EnableMenuItem(UINT idOrPosition, UINT flags) {
    Item* item = Locate(idOrPosition, flags);
    if (item == nullptr) return kNoItem;
    // The previous state is only MF_GRAYED or MF_ENABLED; the check mark is not reported.
    UINT previous = item->grayed ? MF_GRAYED : MF_ENABLED;
    item->grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
    return previous;
}

UINT Menu::GetMenuState(UINT idOrPosition, UINT flags) const {
    const Item* item = const_cast<Menu*>(this)->Locate(idOrPosition, flags);
    if (item == nullptr) return kNoItem;
    return (item->grayed ? MF_GRAYED : 0) | (item->checked ? MF_CHECKED : 0) |
           (item->separator ? MF_SEPARATOR : 0) | (item->popup ? MF_POPUP : 0);
}

// A pop-up position reports 0xFFFFFFFF like a position that does not exist. A separator reports 0.
UINT Menu::GetMenuItemID(int position) const {
    if (position < 0 || position >= GetMenuItemCount()) return kNoItem;
    const Item& item = m_items[position];
    return item.popup ? kNoItem : item.id;
}

// Null both for a position that does not exist and for an item without a pop-up.
Menu* Menu::GetSubMenu(int position) const {
    if (position < 0 || position >= GetMenuItemCount()) return nullptr;
    return m_items[position].popup.get();
}

const Menu::Item* Menu::FindCommand(UINT id) const {
    return const_cast<Menu*>(this)->Locate(id, MF_BYCOMMAND);
}

}  // namespace ui
