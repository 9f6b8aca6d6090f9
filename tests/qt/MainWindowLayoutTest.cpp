// The main window drawn from its own template.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>

#include "res/MainDialogTemplate.h"
#include "res/Resources.h"

#include "QtViewTestSupport.h"

namespace qtviewtest {
namespace {

// Its controls stand where the template puts them, in dialog units of the mapped Japanese font
// at 9 points, with the template's texts.
TEST_F(QtViewTest, MainWindowControlsStandWhereItsTemplatePutsThem) {
    ui::Dialog dialog(res::MainDialogTemplate());
    // If the watchdog fires it ends the dialog with IDCANCEL, so DoModal returns and the IDOK and
    // Fired checks below fail instead of the test hanging.
    Watchdog watchdog([&] { dialog.EndDialog(ui::IDCANCEL); });
    std::map<int, QRect> placed;
    std::map<int, QString> texts;
    const int ids[] = {res::IDC_LIST_WALL, res::IDC_EDIT_WALLDIR, res::IDC_BROWSE, res::IDC_NEXT,
                       res::IDC_EDIT_COUNT, res::IDC_SET_INTERVAL, res::IDC_GROUP_STATUS};
    // Polls until the dialog's own widget exists and is shown; only then do the controls have
    // their final geometry, which is read once before the dialog is closed with IDOK.
    User user([&] {
        QWidget* window = view.WidgetOf(dialog);
        if (window == nullptr || !window->isVisible()) return false;
        for (int id : ids) {
            QWidget* widget = view.WidgetOf(*dialog.GetDlgItem(id));
            placed[id] = widget->geometry();
            // qobject_cast yields null for the edit, list and group controls, so only push buttons
            // get an entry in texts.
            if (auto* button = qobject_cast<QPushButton*>(widget)) texts[id] = button->text();
        }
        dialog.EndDialog(ui::IDOK);
        return true;
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_FALSE(watchdog.Fired());

    // The expected rectangles are computed from the same font the template maps to, so the checks
    // hold whatever its metrics are.
    Units units(JapaneseFont(9));
    EXPECT_EQ(placed[res::IDC_LIST_WALL], units.Rect(6, 78, 390, 180));
    EXPECT_EQ(placed[res::IDC_EDIT_WALLDIR], units.Rect(12, 18, 216, 12));
    EXPECT_EQ(placed[res::IDC_BROWSE], units.Rect(227, 18, 30, 12));
    EXPECT_EQ(placed[res::IDC_NEXT], units.Rect(156, 54, 36, 12));
    EXPECT_EQ(placed[res::IDC_EDIT_COUNT], units.Rect(324, 54, 42, 12));
    EXPECT_EQ(placed[res::IDC_SET_INTERVAL], units.Rect(366, 18, 24, 12));
    EXPECT_EQ(placed[res::IDC_GROUP_STATUS], units.Rect(270, 6, 126, 66));
    EXPECT_EQ(texts[res::IDC_BROWSE], QStringLiteral("参照..."));
    EXPECT_EQ(texts[res::IDC_NEXT], QStringLiteral("次の壁紙"));
}

}  // namespace
}  // namespace qtviewtest
