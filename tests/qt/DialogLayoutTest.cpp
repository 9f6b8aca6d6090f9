// Dialogs drawn from their templates: controls in dialog units of the template's font, the
// common controls and property sheets.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <chrono>

#include "ui/HotKey.h"
#include "ui/PropertySheet.h"

#include "QtViewTestSupport.h"

namespace qtviewtest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The interval dialog's edit and OK button stand where its template puts them, in dialog
// units of the mapped Japanese font at 8 points; typing reaches the model, and Enter in the
// edit is the dialog's OK.
TEST_F(QtViewTest, PlacesControlsInDialogUnitsOfTheTemplateFont) {
    ui::Dialog dialog(TimerTemplate());
    Watchdog watchdog([&] { dialog.EndDialog(ui::IDCANCEL); });
    QRect edit, ok, client;
    QString family;
    std::string typed;
    User user([&] {
        QWidget* editWidget = dialog.GetDlgItem(1001) ? view.WidgetOf(*dialog.GetDlgItem(1001)) : nullptr;
        QWidget* window = view.WidgetOf(dialog);
        if (editWidget == nullptr || window == nullptr || !window->isVisible()) return false;
        edit = editWidget->geometry();
        ok = view.WidgetOf(*dialog.GetDlgItem(ui::IDOK))->geometry();
        client = window->rect();
        family = QFontInfo(window->font()).family();
        QTest::keyClick(editWidget, Qt::Key_End);
        QTest::keyClicks(editWidget, QStringLiteral("12x"));
        typed = dialog.GetDlgItemText(1001);
        QTest::keyClick(editWidget, Qt::Key_Return);
        return true;
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_FALSE(watchdog.Fired());
    // Typed at the end, digits only (ES_NUMBER).
    EXPECT_EQ(typed, "60012");

    QFont font = JapaneseFont(8);
    Units units(font);
    EXPECT_EQ(family, QFontInfo(font).family());
    EXPECT_EQ(edit, units.Rect(15, 30, 48, 12));
    EXPECT_EQ(ok, units.Rect(39, 69, 50, 14));
    EXPECT_EQ(client.size(), QSize(units.Px(190), units.Py(90)));
}

// The hot key field turns a pressed combination into the model's value and shows its name;
// Backspace clears it. The up-down control sits at its buddy's right edge and steps the
// number in the buddy, by its arrows and by the arrow keys in the buddy.
TEST_F(QtViewTest, HotKeyAndUpDownTurnKeysAndArrowsIntoValues) {
    ScriptedDialog dialog(SimpleTemplate(
        "ホットキー", {{1001, ui::WindowKind::Edit, "", 10, 10, 60, 12, ui::ES_NUMBER | ui::WS_TABSTOP, 0},
                      {1013, ui::WindowKind::UpDown, "", 62, 8, 11, 18,
                       ui::UDS_SETBUDDYINT | ui::UDS_ALIGNRIGHT | ui::UDS_AUTOBUDDY | ui::UDS_ARROWKEYS, 0},
                      {1035, ui::WindowKind::HotKey, "", 10, 40, 96, 12, ui::WS_TABSTOP, 0}}));
    Watchdog watchdog([&] { dialog.EndDialog(-1); });
    dialog.onInit = [&] {
        dialog.GetDlgItem(1013)->SendMessage(ui::UDM_SETRANGE32, 0, 9999);
        dialog.GetDlgItem(1013)->SendMessage(ui::UDM_SETPOS32, 0, 600);
    };
    QRect buddyPlace, upDownPlace;
    QString afterArrow, afterKey, hotKeyName, clearedName;
    int hotKeyValue = -1;
    int clearedValue = -1;
    User user([&] {
        QWidget* edit = dialog.GetDlgItem(1001) ? view.WidgetOf(*dialog.GetDlgItem(1001)) : nullptr;
        if (edit == nullptr || !edit->isVisible()) return false;
        QWidget* upDown = view.WidgetOf(*dialog.GetDlgItem(1013));
        auto* field = qobject_cast<QLineEdit*>(view.WidgetOf(*dialog.GetDlgItem(1035)));
        buddyPlace = edit->geometry();
        upDownPlace = upDown->geometry();
        auto arrows = upDown->findChildren<QToolButton*>();
        QTest::mouseClick(arrows.at(0), Qt::LeftButton);
        afterArrow = qobject_cast<QLineEdit*>(edit)->text();
        QTest::keyClick(edit, Qt::Key_Up);
        afterKey = qobject_cast<QLineEdit*>(edit)->text();
        QTest::keyClick(field, Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier);
        hotKeyValue = static_cast<int>(dialog.GetDlgItem(1035)->SendMessage(ui::HKM_GETHOTKEY));
        hotKeyName = field->text();
        QTest::keyClick(field, Qt::Key_Backspace);
        clearedValue = static_cast<int>(dialog.GetDlgItem(1035)->SendMessage(ui::HKM_GETHOTKEY));
        clearedName = field->text();
        dialog.EndDialog(ui::IDOK);
        return true;
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    Units units(JapaneseFont(9));
    EXPECT_EQ(upDownPlace.right(), units.Rect(10, 10, 60, 12).right());
    EXPECT_EQ(upDownPlace.top(), buddyPlace.top());
    EXPECT_EQ(upDownPlace.height(), buddyPlace.height());
    EXPECT_EQ(buddyPlace.right() + 1, upDownPlace.left());
    EXPECT_EQ(afterArrow, QStringLiteral("601"));
    EXPECT_EQ(afterKey, QStringLiteral("602"));
    EXPECT_EQ(hotKeyValue, 0x74 | ((ui::HOTKEYF_CONTROL | ui::HOTKEYF_ALT) << 8));
    EXPECT_EQ(hotKeyName, QStringLiteral("Ctrl + Alt + F5"));
    EXPECT_EQ(clearedValue, 0);
    EXPECT_EQ(clearedName, QStringLiteral("なし"));
    EXPECT_FALSE(watchdog.Fired());
}

class GuardedPage final : public ui::PropertyPage {
public:
    using ui::PropertyPage::PropertyPage;
    bool mayLeave = false;
    bool OnKillActive() override { return mayLeave; }
};

ui::DialogTemplate PageTemplate(int id, const std::string& caption) {
    ui::DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.font = {"MS UI Gothic", 9};
    t.cx = 300;
    t.cy = 130;
    t.controls = {{1030, ui::WindowKind::CheckBox, caption, 12, 12, 100, 10, ui::WS_TABSTOP, 0}};
    return t;
}

// The sheet's tabs carry the pages' captions; a tab the current page refuses to leave for
// snaps back, and an allowed one creates its page inside the sheet at the page's place.
TEST_F(QtViewTest, PropertySheetTabsFollowTheSheet) {
    GuardedPage first(PageTemplate(135, "壁紙リスト"));
    GuardedPage second(PageTemplate(136, "配置方法"));
    ui::PropertySheet sheet("オプション");
    sheet.AddPage(first);
    sheet.AddPage(second);
    Watchdog watchdog([&] {
        if (QWidget* window = FindWindow(QStringLiteral("オプション"))) window->close();
    });
    QStringList captions;
    int afterRefused = -1;
    bool secondCreatedEarly = true;
    int afterAllowed = -1;
    QRect secondPlace;
    bool firstHidden = false;
    int step = 0;
    User user([&] {
        QWidget* window = FindWindow(QStringLiteral("オプション"));
        QTabBar* tabs = window ? window->findChild<QTabBar*>() : nullptr;
        if (tabs == nullptr) return false;
        if (step++ == 0) {
            for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
            afterRefused = tabs->currentIndex();
            secondCreatedEarly = second.IsCreated();
            first.mayLeave = true;
            second.mayLeave = true;
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
            afterAllowed = tabs->currentIndex();
            if (QWidget* page = view.WidgetOf(second)) secondPlace = page->geometry();
            firstHidden = view.WidgetOf(first) != nullptr && !view.WidgetOf(first)->isVisible();
            return false;
        }
        QTest::mouseClick(FindButton(window, QStringLiteral("OK")), Qt::LeftButton);
        return true;
    });
    EXPECT_EQ(sheet.DoModal(), ui::IDOK);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("壁紙リスト"), QStringLiteral("配置方法")}));
    EXPECT_EQ(afterRefused, 0);
    EXPECT_FALSE(secondCreatedEarly);
    EXPECT_EQ(afterAllowed, 1);
    Units units(JapaneseFont(9));
    EXPECT_EQ(secondPlace, units.Rect(7, 21, 300, 130));
    EXPECT_TRUE(firstHidden);
    EXPECT_FALSE(watchdog.Fired());
}

}  // namespace
}  // namespace qtviewtest
