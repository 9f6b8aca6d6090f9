// The user's input reaching the program through the framework, and only as the framework lets
// it: clicks, keys, the close box, the system menu, minimising and list selection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <chrono>
#include <cstdio>

#include "ui/ListBox.h"
#include "ui/Menu.h"
#include "ui/MessageMap.h"

#include "QtViewTestSupport.h"

namespace qtviewtest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A dialog with a browse button in its message map, as the program writes them.
class BrowseDialog final : public ui::Dialog {
public:
    BrowseDialog()
        : ui::Dialog(SimpleTemplate("参照テスト", {{1002, ui::WindowKind::PushButton, "参照...", 10, 10, 40, 14,
                                                    ui::WS_TABSTOP, 0}})) {}
    int browsed = 0;

protected:
    bool ProcessMessageMap(ui::UINT m, ui::WPARAM w, ui::LPARAM l, ui::LRESULT& r) override {
        static const ui::MessageMap<BrowseDialog> map{ui::MapCommand(1002, &BrowseDialog::OnBrowse)};
        return map.Dispatch(*this, m, w, l, r) || ui::Dialog::ProcessMessageMap(m, w, l, r);
    }

private:
    void OnBrowse() {
        ++browsed;
        EndDialog(77);
    }
};

// A click on a push button reaches the handler in the dialog's message map.
TEST_F(QtViewTest, ClickReachesTheDialogsHandler) {
    BrowseDialog dialog;
    Watchdog watchdog([&] { dialog.EndDialog(ui::IDCANCEL); });
    User user([&] {
        QWidget* button = dialog.GetDlgItem(1002) ? view.WidgetOf(*dialog.GetDlgItem(1002)) : nullptr;
        if (button == nullptr || !button->isVisible()) return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    });
    EXPECT_EQ(dialog.DoModal(), 77);
    EXPECT_EQ(dialog.browsed, 1);
    EXPECT_FALSE(watchdog.Fired());
}

// A check box the framework does not let the user change shows the model's state again,
// though Qt toggled it; one it lets change follows the model.
TEST_F(QtViewTest, RefusedClickLeavesNoTraceOnTheWidget) {
    ScriptedDialog dialog(SimpleTemplate("チェック", {{1020, ui::WindowKind::CheckBox, "縮小する", 10, 10, 80, 10,
                                                      ui::WS_TABSTOP, 0}}));
    Watchdog watchdog([&] { dialog.EndDialog(ui::IDCANCEL); });
    bool refusedShown = true;
    int refusedModel = -1;
    bool acceptedShown = false;
    int acceptedModel = -1;
    User user([&] {
        ui::Window* model = dialog.GetDlgItem(1020);
        auto* box = model ? qobject_cast<QCheckBox*>(view.WidgetOf(*model)) : nullptr;
        if (box == nullptr || !box->isVisible()) return false;
        // The dialog itself takes no input (as while it owns a modal window).
        dialog.EnableWindow(false);
        box->click();
        refusedShown = box->isChecked();
        refusedModel = dialog.IsDlgButtonChecked(1020);
        dialog.EnableWindow(true);
        box->click();
        acceptedShown = box->isChecked();
        acceptedModel = dialog.IsDlgButtonChecked(1020);
        dialog.EndDialog(ui::IDOK);
        return true;
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_FALSE(refusedShown);
    EXPECT_EQ(refusedModel, 0);
    EXPECT_TRUE(acceptedShown);
    EXPECT_EQ(acceptedModel, 1);
    EXPECT_FALSE(watchdog.Fired());
}

// Esc in the edit ends the dialog as Cancel.
TEST_F(QtViewTest, EscapeEndsTheDialogAsCancel) {
    ui::Dialog dialog(TimerTemplate());
    Watchdog watchdog([&] { dialog.EndDialog(-1); });
    User user([&] {
        QWidget* edit = dialog.GetDlgItem(1001) ? view.WidgetOf(*dialog.GetDlgItem(1001)) : nullptr;
        if (edit == nullptr || !edit->isVisible()) return false;
        QTest::keyClick(edit, Qt::Key_Escape);
        return true;
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    EXPECT_FALSE(watchdog.Fired());
}

// The close box only asks: the window stays until the model ends the dialog, as Cancel.
TEST_F(QtViewTest, CloseBoxEndsTheDialogAsCancel) {
    ui::Dialog dialog(TimerTemplate());
    Watchdog watchdog([&] { dialog.EndDialog(-1); });
    bool closedByQt = true;
    User user([&] {
        QWidget* window = view.WidgetOf(dialog);
        if (window == nullptr || !window->isVisible()) return false;
        closedByQt = window->close();
        return true;
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    EXPECT_FALSE(closedByQt);
    EXPECT_FALSE(watchdog.Fired());
}

// A right click into the window's empty area offers its system menu, with the items the
// program added; choosing 閉じる closes the dialog through the model, as Cancel.
TEST_F(QtViewTest, SystemMenuOpensOnTheWindowBackground) {
    ScriptedDialog dialog(SimpleTemplate("システムメニュー", {{1002, ui::WindowKind::PushButton, "参照...", 10, 10,
                                                               40, 14, ui::WS_TABSTOP, 0}}));
    Watchdog watchdog([&] { dialog.EndDialog(-1); });
    dialog.onInit = [&] {
        dialog.GetSystemMenu()->AppendMenu(ui::MF_SEPARATOR);
        dialog.GetSystemMenu()->AppendMenu(ui::MF_STRING, 16, "バージョン情報 Tavolin");
    };
    QStringList items;
    bool menuOverButton = true;
    int step = 0;
    User user([&] {
        QWidget* window = view.WidgetOf(dialog);
        if (window == nullptr || !window->isVisible()) return false;
        QMenu* menu = window->findChild<QMenu*>();
        if (step == 0) {
            // Through the window, as the platform delivers clicks, so Qt makes the context
            // menu request. On a control the window's menu does not open.
            QWidget* button = view.WidgetOf(*dialog.GetDlgItem(1002));
            QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, button->geometry().center());
            menuOverButton = window->findChild<QMenu*>() != nullptr && window->findChild<QMenu*>()->isVisible();
            QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                              QPoint(window->width() - 5, window->height() - 5));
            ++step;
            return false;
        }
        if (menu == nullptr || !menu->isVisible()) return false;
        for (QAction* action : menu->actions()) items << action->text();
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("閉じる(&C)")) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
            }
        }
        return true;
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    EXPECT_FALSE(menuOverButton);
    EXPECT_TRUE(items.contains(QStringLiteral("閉じる(&C)")));
    EXPECT_EQ(items.value(items.size() - 1), QStringLiteral("バージョン情報 Tavolin"));
    EXPECT_FALSE(watchdog.Fired());
}

// Minimising in Qt only asks the model: a window that takes no input comes straight back,
// one that does is minimised by the model, and restoring goes the same way.
TEST_F(QtViewTest, MinimizingIsTheModelsDecision) {
    ui::DialogTemplate t = SimpleTemplate("最小化");
    t.style |= ui::WS_MINIMIZEBOX;
    ScriptedDialog dialog(t);
    Watchdog watchdog([&] { dialog.EndDialog(-1); });
    std::vector<int> sizes;
    dialog.On(ui::WM_SIZE, [&](ui::WPARAM type, ui::LPARAM) -> std::optional<ui::LRESULT> {
        sizes.push_back(static_cast<int>(type));
        return 0;
    });
    bool refusedStaysMinimized = true;
    bool modelIconic = false;
    bool shownMinimized = false;
    bool restoredModel = true;
    int step = 0;
    User user([&] {
        QWidget* window = view.WidgetOf(dialog);
        if (window == nullptr || !window->isVisible()) return false;
        switch (step++) {
            case 0:
                dialog.EnableWindow(false);
                window->showMinimized();
                return false;
            case 1:
                refusedStaysMinimized = window->isMinimized();
                dialog.EnableWindow(true);
                window->showMinimized();
                return false;
            case 2:
                modelIconic = dialog.IsIconic();
                shownMinimized = window->isMinimized();
                window->showNormal();
                return false;
            default:
                restoredModel = dialog.IsIconic();
                dialog.EndDialog(ui::IDOK);
                return true;
        }
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_FALSE(refusedStaysMinimized);
    EXPECT_TRUE(modelIconic);
    EXPECT_TRUE(shownMinimized);
    EXPECT_FALSE(restoredModel);
    EXPECT_EQ(sizes, (std::vector<int>{ui::SIZE_MINIMIZED, ui::SIZE_RESTORED}));
    EXPECT_FALSE(watchdog.Fired());
}

// A list box takes 100 000 entries one by one and 100 000 more at once, shows the model's
// selection, and a selection made by the user reaches the program.
TEST_F(QtViewTest, ListBoxFollowsALongListAndTheUsersSelection) {
    ScriptedDialog dialog(SimpleTemplate(
        "リスト", {{1000, ui::WindowKind::ListBox, "", 5, 5, 190, 90, ui::LBS_NOTIFY | ui::WS_TABSTOP, 0}}));
    Watchdog watchdog([&] { dialog.EndDialog(-1); }, 20000);
    int selChanges = 0;
    dialog.On(ui::WM_COMMAND, [&](ui::WPARAM wParam, ui::LPARAM) -> std::optional<ui::LRESULT> {
        if (ui::LoWord(wParam) != 1000) return std::nullopt;
        if (ui::HiWord(wParam) == ui::LBN_SELCHANGE) ++selChanges;
        return 0;
    });
    int rows = 0;
    QString shownAt150000;
    int shownSelection = -1;
    int modelSelection = -1;
    double seconds = 0;
    User user([&] {
        ui::Window* model = dialog.GetDlgItem(1000);
        auto* list = model ? qobject_cast<QListView*>(view.WidgetOf(*model)) : nullptr;
        if (list == nullptr || !list->isVisible()) return false;
        ui::ListBox box(model);
        auto start = Clock::now();
        for (int i = 0; i < 100000; ++i) box.InsertString(-1, "一枚目/" + std::to_string(i) + ".jpg");
        std::vector<std::string> more;
        for (int i = 100000; i < 200000; ++i) more.push_back("二枚目/" + std::to_string(i) + ".jpg");
        box.AppendStrings(more);
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        rows = list->model()->rowCount();
        shownAt150000 = list->model()->index(150000, 0).data().toString();
        box.SetCurSel(150000);
        shownSelection = list->currentIndex().row();
        // The user picks row 5.
        list->selectionModel()->setCurrentIndex(list->model()->index(5, 0), QItemSelectionModel::ClearAndSelect);
        modelSelection = box.GetCurSel();
        dialog.PostMessage(ui::WM_CLOSE);
        return true;
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(rows, 200000);
    EXPECT_EQ(shownAt150000, QStringLiteral("二枚目/150000.jpg"));
    EXPECT_EQ(shownSelection, 150000);
    EXPECT_EQ(modelSelection, 5);
    EXPECT_EQ(selChanges, 1);
    EXPECT_LT(seconds, 10.0);
    std::printf("200 000 list entries shown in %.2f s\n", seconds);
    EXPECT_FALSE(watchdog.Fired());
}

}  // namespace
}  // namespace qtviewtest
