/*
 * Answers the pointer's position and where a control sits on screen, using Qt's cursor and the
 * widget the view holds for the control.
 */
#include "platform/qt/QtCursor.h"

#include <QCursor>
#include <QWidget>

#include "platform/qt/QtView.h"

namespace qtview {

ui::Point QtCursor::Position() {
    QPoint position = QCursor::pos();
    return {position.x(), position.y()};
}

std::optional<ui::Rect> QtCursor::ScreenRect(const ui::Window& control) {
    QWidget* widget = m_view.WidgetOf(control);
    if (widget == nullptr || !widget->isVisible()) return std::nullopt;
    QRect rect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    // QRect's right() is left + width - 1, so a widget 100 wide at x 10 gives right 109.
    return ui::Rect{rect.left(), rect.top(), rect.right(), rect.bottom()};
}

}  // namespace qtview
