#include "platform/qt/DialogFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace qtview {

namespace {

QString JapaneseFamily() {
    static const QString family = [] {
        // Proportional first: the templates were drawn for a Japanese UI font whose kana, Latin
        // letters and brackets are narrower than its kanji. The monospaced IPAGothic gives every
        // kana a full square and wraps or clips labels that fit in the proportional face.
        for (const char* candidate : {"IPAPGothic", "IPA Pゴシック", "IPAGothic", "IPAゴシック", "Noto Sans CJK JP"}) {
            QString name = QString::fromUtf8(candidate);
            if (QFontDatabase::hasFamily(name)) return name;
        }
        return QString();
    }();
    return family;
}

}  // namespace

QFont DialogFont(const ui::FontSpec& templateFont) {
    QFont font;
    QString family = JapaneseFamily();
    if (!family.isEmpty()) font.setFamily(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(templateFont.pointSize > 0 ? templateFont.pointSize : 9);
    return font;
}

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    long long product = static_cast<long long>(a) * b;
    long long half = (c > 0 ? c : -c) / 2;
    bool negative = (product < 0) != (c < 0);
    long long magnitude = (product < 0 ? -product : product) + half;
    long long result = magnitude / (c > 0 ? c : -c);
    return static_cast<int>(negative ? -result : result);
}

DialogUnits::DialogUnits(const QFont& font) {
    QFontMetrics metrics(font);
    // The average width of the 52 Latin letters, rounded: (width / 26 + 1) / 2.
    int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseX = (width / 26 + 1) / 2;
    m_baseY = metrics.height();
}

int DialogUnits::X(int units) const { return MulDiv(units, m_baseX, 4); }
int DialogUnits::Y(int units) const { return MulDiv(units, m_baseY, 8); }

QRect DialogUnits::ToPixels(const ui::Layout& layout) const {
    return QRect(X(layout.x), Y(layout.y), X(layout.cx), Y(layout.cy));
}

}  // namespace qtview
