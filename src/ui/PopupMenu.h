#pragma once

#include <optional>

#include "ui/Menu.h"
#include "ui/Types.h"

namespace ui {

class Window;

// One showing of a popup menu. The view shows it and answers through Choose or Dismiss,
// while the message loop keeps running; the session ends with the first answer.
class PopupMenuSession {
public:
    PopupMenuSession(const Menu& menu, Point position, Window& owner)
        : m_menu(menu), m_position(position), m_owner(owner) {}

    const Menu& GetMenu() const { return m_menu; }
    Point Position() const { return m_position; }
    Window& Owner() const { return m_owner; }

    // Chooses an enabled command of the menu; false (and the menu stays open) for a grayed,
    // separator or unknown id.
    bool Choose(UINT command);
    void Dismiss();

    bool IsOpen() const { return m_open; }
    std::optional<UINT> Chosen() const { return m_chosen; }

private:
    const Menu& m_menu;
    Point m_position;
    Window& m_owner;
    bool m_open = true;
    std::optional<UINT> m_chosen;
};

// Shows `menu` at the screen position for `owner`: sends WM_INITMENUPOPUP first (the owner
// grays items then), runs the loop while the user chooses, and posts the chosen command to the
// owner as WM_COMMAND. Returns true when a command was chosen. UI thread only.
bool TrackPopupMenu(Menu& menu, UINT flags, Point position, Window& owner);

}  // namespace ui
