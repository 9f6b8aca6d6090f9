/*
 * Measures how wide a control's text must be and makes it fit in one of two ways: by widening the
 * control to the right into free space, or by shrinking a one-line label's font. TextWidthNeeded
 * is the common measure: GrowToText takes its result as `needed`, and ShrinkTextToFit calls it
 * again after each font step.
 */
#include "platform/qt/TextFit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStyle>

#include <algorithm>

namespace qtview {

namespace {
// The room a group box's frame takes at its right edge, so a grown control never covers it.
constexpr int kGroupFrameRoom = 3;
}  // namespace

int TextWidthNeeded(const QWidget& widget, ui::WindowKind kind) {
    switch (kind) {
        case ui::WindowKind::CheckBox:
        case ui::WindowKind::RadioButton: {
            const auto* button = qobject_cast<const QAbstractButton*>(&widget);
            // The size hint covers the indicator and its spacing as well as the text.
            return button != nullptr && !button->text().isEmpty() ? button->sizeHint().width() : 0;
        }
        case ui::WindowKind::PushButton:
        case ui::WindowKind::DefPushButton: {
            const auto* button = qobject_cast<const QAbstractButton*>(&widget);
            if (button == nullptr || button->text().isEmpty()) return 0;
            // The style's button margin is added once to the text's advance.
            const int margin = widget.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &widget);
            return widget.fontMetrics().horizontalAdvance(button->text()) + margin;
        }
        case ui::WindowKind::Label: {
            const auto* label = qobject_cast<const QLabel*>(&widget);
            if (label == nullptr || label->text().isEmpty() || !label->pixmap().isNull()) return 0;
            // A label tall enough for two lines is meant to wrap.
            if (widget.height() >= 2 * widget.fontMetrics().height()) return 0;
            const QFontMetrics metrics = widget.fontMetrics();
            // Example: a 100-pixel text with an average character width of 7 needs 103 pixels.
            return metrics.horizontalAdvance(label->text()) + metrics.averageCharWidth() / 2;
        }
        default: return 0;
    }
}

void ShrinkTextToFit(QWidget& widget, ui::WindowKind kind) {
    if (kind != ui::WindowKind::Label || TextWidthNeeded(widget, kind) <= widget.width()) return;
    const QFont original = widget.font();
    // A font set in pixels reports a point size of -1, so it is never shrunk.
    if (original.pointSizeF() <= 0) return;
    const qreal smallest = original.pointSizeF() * 3 / 4;
    QFont font = original;
    // Example: from 8 pt it tries 7.75, 7.5 and so on down to 6.0; if nothing fits, the widget
    // keeps the 6.0-point font.
    for (qreal points = original.pointSizeF() - 0.25; points >= smallest; points -= 0.25) {
        font.setPointSizeF(points);
        widget.setFont(font);
        if (TextWidthNeeded(widget, kind) <= widget.width()) return;
    }
}

QRect GrowToText(const QRect& placed, int needed, const ui::Window& control, const DialogUnits& units,
                 int clientWidth) {
    if (needed <= placed.width() || control.GetParent() == nullptr) return placed;
    // Example: left 10, width 50, needed 80 gives right 89, or 69 when the client is 70 pixels
    // wide.
    int right = std::min(placed.left() + needed - 1, clientWidth - 1);
    const QRect strip(placed.right() + 1, placed.top(), needed - placed.width(), placed.height());
    for (const ui::Window* sibling : control.GetParent()->Children()) {
        if (sibling == &control) continue;
        const QRect other = units.ToPixels(sibling->GetLayout());
        // A group box that encloses the control limits it only by its frame; any other sibling
        // that crosses the new strip stops it one pixel short.
        if (sibling->Kind() == ui::WindowKind::GroupBox && other.contains(placed)) {
            right = std::min(right, other.right() - kGroupFrameRoom);
        } else if (other.intersects(strip)) {
            right = std::min(right, other.left() - 1);
        }
    }
    QRect grown = placed;
    // Taking the larger value keeps the control from becoming narrower than placed when a
    // neighbour already touches it.
    grown.setRight(std::max(placed.right(), right));
    return grown;
}

}  // namespace qtview
