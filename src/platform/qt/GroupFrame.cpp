#include "platform/qt/GroupFrame.h"

#include <QStylePainter>
#include <QtMath>
#include <algorithm>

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

namespace {

// A rectangle's outline `thickness` screen pixels wide, given in screen pixels: on a screen
// scaled by a fraction a line a widget pixel wide falls between screen pixels, blurred or lost
// at the edge.
void OutlineInScreenPixels(QPainter& painter, const QRect& outline, int thickness, qreal pixelRatio,
                           const QColor& colour) {
    const auto fill = [&](int x, int y, int width, int height) {
        painter.fillRect(QRectF(x / pixelRatio, y / pixelRatio, width / pixelRatio, height / pixelRatio), colour);
    };
    fill(outline.left(), outline.top(), outline.width(), thickness);
    fill(outline.left(), outline.bottom() - thickness + 1, outline.width(), thickness);
    fill(outline.left(), outline.top(), thickness, outline.height());
    fill(outline.right() - thickness + 1, outline.top(), thickness, outline.height());
}

}  // namespace

void GroupFrame::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QFontMetrics metrics = fontMetrics();

    // An etched line: a dark rectangle with a light one a line further in, the light one
    // ending at the widget's right and bottom edges; each line as many whole screen pixels
    // wide as the scale has (one at 1.5, two at 2).
    const qreal pixelRatio = devicePixelRatioF();
    const int line = std::max(1, qFloor(pixelRatio));
    const int right = qFloor(width() * pixelRatio) - 1;
    const int bottom = qFloor(height() * pixelRatio) - 1;
    const int top = qRound(metrics.height() / 2 * pixelRatio);
    const QRect dark(QPoint(0, top), QPoint(right - line, bottom - line));
    OutlineInScreenPixels(painter, dark, line, pixelRatio, palette().color(QPalette::Mid));
    OutlineInScreenPixels(painter, dark.translated(line, line), line, pixelRatio, palette().color(QPalette::Light));

    if (m_title.isEmpty()) return;
    int indent = metrics.averageCharWidth();
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
    QRect text = metrics.boundingRect(QRect(indent, 0, width() - 2 * indent, metrics.height()), flags, m_title);
    text.adjust(-2, 0, 2, 0);
    painter.fillRect(text, palette().color(backgroundRole()));
    painter.drawItemText(text.adjusted(2, 0, -2, 0), flags, palette(), isEnabled(), m_title, QPalette::WindowText);
}

}  // namespace qtview
