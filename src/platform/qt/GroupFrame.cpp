#include "platform/qt/GroupFrame.h"

#include <QStylePainter>

namespace qtview {

GroupFrame::GroupFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void GroupFrame::SetTitle(const QString& title) {
    if (m_title == title) return;
    m_title = title;
    update();
}

void GroupFrame::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QFontMetrics metrics = fontMetrics();

    // An etched line: a dark rectangle with a light one a pixel further in.
    QRect frame = rect().adjusted(0, metrics.height() / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));

    if (m_title.isEmpty()) return;
    int indent = metrics.averageCharWidth();
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
    QRect text = metrics.boundingRect(QRect(indent, 0, width() - 2 * indent, metrics.height()), flags, m_title);
    text.adjust(-2, 0, 2, 0);
    painter.fillRect(text, palette().color(backgroundRole()));
    painter.drawItemText(text.adjusted(2, 0, -2, 0), flags, palette(), isEnabled(), m_title, QPalette::WindowText);
}

}  // namespace qtview
