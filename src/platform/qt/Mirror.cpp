#include "platform/qt/Mirror.h"

#include <QFocusEvent>

#include "platform/qt/QtView.h"
#include "platform/qt/Text.h"
#include "ui/Input.h"
#include "ui/Runtime.h"

namespace qtview {

Mirror::Mirror(QtView& view, ui::Window& window, QWidget* widget)
    : QObject(widget), m_view(view), m_handle(window.Handle()), m_widget(widget) {
    widget->installEventFilter(this);
}

Mirror::~Mirror() {
    // Deleted with its widget while its window still exists (the view was torn down first).
    if (m_handle != ui::kNoWindow) m_view.DropMirror(m_handle, this);
}

ui::Window* Mirror::Model() const {
    if (m_handle == ui::kNoWindow || !ui::Runtime::Exists()) return nullptr;
    return ui::Runtime::Current().Loop().Find(m_handle);
}

void Mirror::Detach() { m_handle = ui::kNoWindow; }

void Mirror::ActOn(ui::Window& window, const std::function<void()>& action) {
    ui::WindowHandle handle = window.Handle();
    {
        QtView::InputScope scope(m_view);
        action();
    }
    // The action may have run a nested loop in which the window went away.
    if (m_handle != handle) return;
    if (ui::Window* after = Model()) AfterInput(*after);
}

void Mirror::Place(const DialogUnits& units, const ui::Layout& layout) {
    if (m_widget) m_widget->setGeometry(units.ToPixels(layout));
}

void Mirror::Sync(ui::Window& window, ui::Change change) {
    if (!m_widget) return;
    switch (change) {
        case ui::Change::Text: SetText(ToQString(window.GetWindowText())); break;
        case ui::Change::Enabled: m_widget->setEnabled(window.IsWindowEnabled()); break;
        case ui::Change::Visible: m_widget->setVisible(window.IsWindowVisible()); break;
        case ui::Change::Focus:
            if (m_widget->focusPolicy() != Qt::NoFocus) m_widget->setFocus(Qt::OtherFocusReason);
            break;
        default: break;
    }
}

void Mirror::SyncAll(ui::Window& window) {
    for (ui::Change change : {ui::Change::Text, ui::Change::Enabled, ui::Change::Check, ui::Change::Selection,
                              ui::Change::Items, ui::Change::Value, ui::Change::ActivePage, ui::Change::Icon,
                              ui::Change::Visible}) {
        Sync(window, change);
    }
}

bool Mirror::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_widget && event->type() == QEvent::FocusIn) {
        // The user moved the focus here (a click, Tab, a mnemonic); focus Qt gives by itself
        // (a window becoming active) is not the user's doing.
        switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::MouseFocusReason:
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
                if (ui::Window* model = Model(); model != nullptr && !model->HasFocus()) {
                    QtView::InputScope scope(m_view);
                    ui::input::Focus(*model);
                }
                break;
            default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qtview
