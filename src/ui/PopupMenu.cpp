/*
 * Runs a popup menu as a session that the view answers while the message loop keeps running. The
 * chosen command is then posted to the owner as WM_COMMAND.
 */
#include "ui/PopupMenu.h"

#include "ui/Messages.h"
#include "ui/Runtime.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace ui {

bool PopupMenuSession::Choose(UINT command) {
    if (!m_open) return false;
    const Menu::Item* item = m_menu.FindCommand(command);
    if (item == nullptr || item->grayed) return false;
    m_chosen = command;
    m_open = false;
    return true;
}

void PopupMenuSession::Dismiss() { m_open = false; }

bool TrackPopupMenu(Menu& menu, UINT /*flags*/, Point position, Window& owner) {
    Runtime& runtime = Runtime::Current();
    // The handle is kept because the owner may be destroyed while the loop runs; IsAlive on the
    // handle, not the reference, tells whether the owner is still there.
    WindowHandle ownerHandle = owner.Handle();
    owner.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&menu), MakeLParam(0, 0));
    PopupMenuSession session(menu, position, owner);
    runtime.PushPopup(session);
    runtime.GetView().PopupMenuOpened(session);
    runtime.Loop().RunUntil([&] { return !session.IsOpen() || !runtime.Loop().IsAlive(ownerHandle); });
    runtime.PopPopup(session);
    // Closes a session that the loop left open because its owner went away.
    session.Dismiss();
    runtime.GetView().PopupMenuClosed(session);
    if (!session.Chosen() || !runtime.Loop().IsAlive(ownerHandle)) return false;
    runtime.Loop().Post(ownerHandle, WM_COMMAND, MakeWParam(static_cast<WORD>(*session.Chosen()), 0), 0);
    return true;
}

}  // namespace ui
