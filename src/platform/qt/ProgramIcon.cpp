#include "platform/qt/ProgramIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qtview {

namespace {

// Drawn on a 32 x 32 grid and scaled, so both sizes share one picture.
QPixmap DrawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);

    // The frame.
    QLinearGradient wood(0, 3, 0, 29);
    wood.setColorAt(0, QColor(0x8a, 0x5a, 0x2b));
    wood.setColorAt(1, QColor(0x5c, 0x3a, 0x1a));
    painter.setPen(QPen(QColor(0x3b, 0x24, 0x10), 1));
    painter.setBrush(wood);
    painter.drawRoundedRect(QRectF(1.5, 3.5, 29, 25), 2, 2);

    // The sky.
    QRectF picture(5, 7, 22, 18);
    QLinearGradient sky(0, picture.top(), 0, picture.bottom());
    sky.setColorAt(0, QColor(0x2f, 0x6f, 0xd6));
    sky.setColorAt(1, QColor(0xa9, 0xd4, 0xf5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sky);
    painter.drawRect(picture);
    painter.setClipRect(picture);

    // The sun.
    painter.setBrush(QColor(0xff, 0xe0, 0x4a));
    painter.drawEllipse(QPointF(21.5, 11.5), 2.6, 2.6);

    // Two hills, the far one lighter.
    QPainterPath far;
    far.moveTo(5, 20);
    far.cubicTo(10, 13, 14, 13, 19, 19);
    far.lineTo(27, 17);
    far.lineTo(27, 25);
    far.lineTo(5, 25);
    far.closeSubpath();
    painter.setBrush(QColor(0x6d, 0xbf, 0x4b));
    painter.drawPath(far);

    QPainterPath near;
    near.moveTo(5, 23);
    near.cubicTo(12, 18, 20, 17, 27, 21);
    near.lineTo(27, 25);
    near.lineTo(5, 25);
    near.closeSubpath();
    painter.setBrush(QColor(0x2e, 0x8b, 0x3a));
    painter.drawPath(near);
    return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
    // Not cached: a static QIcon would outlive the application that its pixmaps need.
    QIcon icon;
    icon.addPixmap(DrawIcon(16));
    icon.addPixmap(DrawIcon(32));
    return icon;
}

}  // namespace qtview
