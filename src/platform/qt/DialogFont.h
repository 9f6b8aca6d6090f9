#pragma once

#include <QFont>
#include <QRect>

#include "ui/DialogTemplate.h"
#include "ui/Window.h"

namespace qtview {

// The font a template names, as installed here: the Japanese UI faces the templates ask for
// ("MS UI Gothic", "MS Shell Dlg") become the proportional IPAPGothic, else IPAGothic, else
// Noto Sans CJK JP, at the template's point size.
QFont DialogFont(const ui::FontSpec& templateFont);

// Dialog units of one dialog font. A horizontal unit is a quarter of the font's average
// character width, a vertical unit an eighth of its height; positions and sizes are converted
// one by one, rounded to the nearest pixel, the way the dialog manager places controls.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }
    int X(int units) const;
    int Y(int units) const;
    QRect ToPixels(const ui::Layout& layout) const;

private:
    int m_baseX;
    int m_baseY;
};

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

}  // namespace qtview
