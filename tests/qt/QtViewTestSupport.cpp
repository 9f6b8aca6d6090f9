/*
 * Helpers shared by the Qt view tests: they find shown top-level windows and their buttons by
 * text, choose an installed Japanese font, turn dialog units into pixels from a font's metrics,
 * build the dialog templates the tests run, and read the calling thread's CPU time. Units is built
 * from one font and then converts each rectangle by the same horizontal and vertical base.
 */
#include "QtViewTestSupport.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <cmath>
#include <ctime>

namespace qtviewtest {

QWidget* FindWindow(const QString& title) {
    // Hidden top-level widgets are skipped; the first shown window whose title matches wins, else
    // nullptr.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == title) return widget;
    }
    return nullptr;
}

QPushButton* FindButton(QWidget* window, const QString& text) {
    if (window == nullptr) return nullptr;
    // Searches all descendants, not only direct children, and ignores hidden buttons.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisible()) return button;
    }
    return nullptr;
}

QFont JapaneseFont(int points) {
    // Used only when neither IPA family is installed; IPAPGothic is preferred over IPAGothic.
    QString family = QStringLiteral("Noto Sans CJK JP");
    for (const char* candidate : {"IPAPGothic", "IPAGothic"}) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(candidate))) {
            family = QString::fromLatin1(candidate);
            break;
        }
    }
    QFont font(family);
    font.setPointSize(points);
    return font;
}

Units::Units(const QFont& font) {
    QFontMetrics metrics(font);
    int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The width of 52 letters divided by 26 is twice the average; (w + 1) / 2 halves it rounding
    // up, e.g. 364 gives 14, then 7.
    x = (width / 26 + 1) / 2;
    y = metrics.height();
}

// A horizontal dialog unit is a quarter of x, a vertical one an eighth of y; with x = 7, Px(6) =
// lround(10.5) = 11.
int Units::Px(int dlu) const { return static_cast<int>(std::lround(dlu * x / 4.0)); }
int Units::Py(int dlu) const { return static_cast<int>(std::lround(dlu * y / 8.0)); }
QRect Units::Rect(int dx, int dy, int dcx, int dcy) const { return QRect(Px(dx), Py(dy), Px(dcx), Py(dcy)); }

// The interval dialog's layout.
ui::DialogTemplate TimerTemplate() {
    ui::DialogTemplate t;
    t.id = 129;
    t.caption = "タイマー設定";
    t.font = {"MS Shell Dlg", 8};
    t.cx = 190;
    t.cy = 90;
    t.style = kDialogStyle;
    t.controls = {
        {-1, ui::WindowKind::Label, "壁紙を変える間隔(秒):", 15, 15, 120, 8, 0, 0},
        {1001, ui::WindowKind::Edit, "600", 15, 30, 48, 12, ui::ES_NUMBER | ui::WS_TABSTOP, 0},
        {ui::IDOK, ui::WindowKind::DefPushButton, "OK", 39, 69, 50, 14, ui::WS_TABSTOP, 0},
        {ui::IDCANCEL, ui::WindowKind::PushButton, "キャンセル", 101, 69, 50, 14, ui::WS_TABSTOP, 0},
    };
    return t;
}

ui::DialogTemplate SimpleTemplate(const std::string& caption, std::vector<ui::ControlTemplate> controls) {
    ui::DialogTemplate t;
    t.id = 200;
    t.caption = caption;
    t.font = {"MS UI Gothic", 9};
    t.cx = 200;
    t.cy = 100;
    t.style = kDialogStyle;
    t.controls = std::move(controls);
    return t;
}

double ThreadCpuSeconds() {
    timespec now{};
    // Counts only CPU time spent by the calling thread, so time asleep in the event loop adds
    // nothing.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace qtviewtest
