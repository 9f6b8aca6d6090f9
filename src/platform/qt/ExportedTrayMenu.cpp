/*
 * Fills a tray icon's exported context menu from the owner's popup menu. The object, the
 * aboutToShow handler and the pending answer share one State; the callbacks hold only weak_ptr, so
 * they do nothing once the object is gone. AskOwner registers a handover with the view, then posts
 * the icon's callback message with WM_RBUTTONUP to the owner. The asked flag holds back further
 * requests until the answer arrives.
 */
#include "platform/qt/ExportedTrayMenu.h"

#include <QSystemTrayIcon>

#include "platform/qt/MenuBuilder.h"
#include "platform/qt/QtView.h"
#include "ui/Messages.h"
#include "ui/Runtime.h"

namespace qtview {

ExportedTrayMenu::ExportedTrayMenu(QtView& view, QSystemTrayIcon& icon, const platform::TrayIcon& record)
    : m_state(std::make_shared<State>(State{view, record, new QMenu})) {
    // The host asks for the items before it shows them (AboutToShow, or its "opened" event;
    // some send both): the owner fills them in as they are now.
    QObject::connect(m_state->menu, &QMenu::aboutToShow, m_state->menu,
                     [state = std::weak_ptr<State>(m_state)] {
                         if (std::shared_ptr<State> shown = state.lock()) AskOwner(shown);
                     });
    icon.setContextMenu(m_state->menu);
    AskOwner(m_state);
}

ExportedTrayMenu::~ExportedTrayMenu() {
    if (m_state->menu) m_state->menu->deleteLater();
}

void ExportedTrayMenu::AskOwner(const std::shared_ptr<State>& state) {
    // A request still unanswered is not repeated, so a host that sends both events asks once;
    // without a runtime there is nowhere to post.
    if (state->asked || !ui::Runtime::Exists()) return;
    state->asked = true;
    const ui::WindowHandle owner = state->record.owner;
    // The handover is registered before the request is posted, so the popup the owner opens in
    // answer is already expected.
    state->view.HandOverNextPopupMenu(owner, [answered = std::weak_ptr<State>(state), owner](const ui::Menu& items) {
        std::shared_ptr<State> shown = answered.lock();
        if (!shown) return;
        shown->asked = false;
        // The menu is gone (the QPointer is null) once it was deleted.
        if (!shown->menu) return;
        RefreshMenu(*shown->menu, items, [owner](ui::UINT command) {
            // The runtime may be gone by the time the user picks an item.
            if (!ui::Runtime::Exists()) return;
            ui::Runtime::Current().Loop().Post(owner, ui::WM_COMMAND,
                                               ui::MakeWParam(static_cast<ui::WORD>(command), 0), 0);
        });
    });
    ui::Runtime::Current().Loop().Post(owner, state->record.callbackMessage, state->record.id,
                                       static_cast<ui::LPARAM>(ui::WM_RBUTTONUP));
}

}  // namespace qtview
