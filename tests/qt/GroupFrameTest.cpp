// A group box's frame drawn on the screen: an etched line, dark with a light one a line further
// in, each line whole screen pixels wide (as many as the scale has), whole on all four sides,
// at every scale (run at 1, 1.5 and 2).
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QtMath>
#include <algorithm>
#include <string>

#include "platform/qt/GroupFrame.h"

namespace qtviewtest {
namespace {

TEST(GroupFrameTest, TheEtchedLineIsWholeOnEverySideAtEveryScale) {
    QWidget dialog;
    dialog.resize(240, 160);
    auto* frame = new qtview::GroupFrame(&dialog);
    frame->SetTitle(QStringLiteral("ステータス"));
    frame->setGeometry(20, 10, 200, 120);
    dialog.show();

    const QImage shown = frame->grab().toImage();
    const qreal scale = shown.devicePixelRatio();
    const QRgb dark = frame->palette().color(QPalette::Mid).rgb();
    const QRgb light = frame->palette().color(QPalette::Light).rgb();
    const int right = shown.width() - 1;
    const int bottom = shown.height() - 1;
    // Below the title's row, down to the frame's bottom line.
    const int top = qCeil(frame->fontMetrics().height() * scale) + 2;
    const int line = std::max(1, qFloor(scale));
    SCOPED_TRACE("scale " + std::to_string(scale));
    ASSERT_EQ(shown.width(), qFloor(200 * scale));
    for (int y = top; y < bottom - 2 * line; y += 7) {
        for (int i = 0; i < line; ++i) {
            EXPECT_EQ(shown.pixel(i, y), dark) << "left, " << y;
            EXPECT_EQ(shown.pixel(line + i, y), light) << "left, " << y;
            EXPECT_EQ(shown.pixel(right - 2 * line + 1 + i, y), dark) << "right, " << y;
            EXPECT_EQ(shown.pixel(right - line + 1 + i, y), light) << "right, " << y;
        }
    }
    for (int x = 2 * line; x < right - 2 * line; x += 7) {
        for (int i = 0; i < line; ++i) {
            EXPECT_EQ(shown.pixel(x, bottom - 2 * line + 1 + i), dark) << "bottom, " << x;
            EXPECT_EQ(shown.pixel(x, bottom - line + 1 + i), light) << "bottom, " << x;
        }
    }
    // The top line runs beside the title, from its end to the right edge.
    const int topLine = qRound(frame->fontMetrics().height() / 2 * scale);
    for (int x = right - 20; x < right - 2 * line; x += 3) {
        EXPECT_EQ(shown.pixel(x, topLine), dark) << "top, " << x;
        EXPECT_EQ(shown.pixel(x, topLine + line), light) << "top, " << x;
    }
}

}  // namespace
}  // namespace qtviewtest
