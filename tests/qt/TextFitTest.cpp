// Every template of the program drawn in the mapped dialog font: no control's text is wider
// than its control (a check box's box included), no one-line label wraps or runs up to the
// control beside it. Run at scales 1, 1.5 and 2. The texts the
// program puts into its group boxes at run time are measured too, and the options sheet's tabs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <algorithm>

#include "QtViewTestSupport.h"
#include "options/COption.h"
#include "platform/qt/Text.h"
#include "res/AboutTemplate.h"
#include "res/FolderDialogTemplate.h"
#include "res/MainDialogTemplate.h"
#include "res/OptionPageTemplates.h"
#include "res/RenewListTemplate.h"
#include "res/Resources.h"
#include "res/SetTimerTemplate.h"
#include "res/Texts.h"

namespace qtviewtest {
namespace {

// What does not fit, one line per control, for the failure message.
std::vector<std::string> Misfits(qtview::QtView& view, const ui::Window& dialog, const std::string& name) {
    std::vector<std::string> misfits;
    for (const ui::Window* control : dialog.Children()) {
        const QWidget* widget = view.WidgetOf(*control);
        if (widget == nullptr || !widget->isVisibleTo(widget->window())) continue;
        const QFontMetrics metrics = widget->fontMetrics();
        const QString text = qtview::ToQString(control->GetWindowText());
        if (text.isEmpty()) continue;
        int needed = 0;
        int height = 0;
        switch (control->Kind()) {
            case ui::WindowKind::CheckBox:
            case ui::WindowKind::RadioButton:
                needed = qobject_cast<const QAbstractButton*>(widget)->sizeHint().width();
                break;
            case ui::WindowKind::PushButton:
            case ui::WindowKind::DefPushButton:
                needed = metrics.horizontalAdvance(text) + widget->style()->pixelMetric(QStyle::PM_ButtonMargin);
                break;
            case ui::WindowKind::GroupBox:
                // The title stands one average character in from the frame, with a gap on both sides.
                needed = metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth() + 4;
                break;
            case ui::WindowKind::Label:
                if (widget->height() < 2 * metrics.height()) {
                    // Kept clear of the control that follows by half an average character.
                    needed = metrics.horizontalAdvance(text) + metrics.averageCharWidth() / 2;
                } else {
                    height = metrics.boundingRect(QRect(0, 0, widget->width(), 10000), Qt::TextWordWrap, text).height();
                }
                break;
            default: break;
        }
        if (needed > widget->width() || height > widget->height()) {
            misfits.push_back(name + " control " + std::to_string(control->GetDlgCtrlID()) + " \"" +
                              control->GetWindowText() + "\": needs " + std::to_string(needed) + "x" +
                              std::to_string(height) + " px, has " + std::to_string(widget->width()) + "x" +
                              std::to_string(widget->height()));
        }
    }
    return misfits;
}

// The template as a dialog of its own, so child templates (the folder picker's part, the
// option pages) are drawn with their own font and units as well.
ui::DialogTemplate Standalone(ui::DialogTemplate t) {
    t.style = kDialogStyle;
    t.caption = "fit " + std::to_string(t.id);
    return t;
}

class TextFitTest : public QtViewTest {
protected:
    // Opens the template, lets `change` set texts, and collects what does not fit.
    std::vector<std::string> Measure(const ui::DialogTemplate& t,
                                     const std::vector<std::pair<int, std::string>>& texts = {}) {
        ScriptedDialog dialog(Standalone(t));
        Watchdog watchdog([&] { dialog.EndDialog(ui::IDCANCEL); });
        std::vector<std::string> misfits;
        User user([&] {
            QWidget* window = view.WidgetOf(dialog);
            if (window == nullptr || !window->isVisible()) return false;
            misfits = Misfits(view, dialog, "template " + std::to_string(t.id));
            for (const auto& [id, text] : texts) {
                dialog.SetDlgItemText(id, text);
                for (std::string& misfit : Misfits(view, dialog, "template " + std::to_string(t.id) + " at run time")) {
                    if (misfit.find(text) != std::string::npos) misfits.push_back(misfit);
                }
            }
            dialog.EndDialog(ui::IDOK);
            return true;
        });
        dialog.DoModal();
        EXPECT_FALSE(watchdog.Fired());
        return misfits;
    }
};

TEST_F(TextFitTest, EveryTemplateFitsItsTexts) {
    std::vector<std::string> misfits;
    auto add = [&](std::vector<std::string> more) { misfits.insert(misfits.end(), more.begin(), more.end()); };
    add(Measure(res::MainDialogTemplate(), {{res::IDC_GROUP_FOLDER, res::text::kFolderWithSubfolders},
                                            {res::IDC_GROUP_FOLDER, res::text::kFolderWithoutSubfolders},
                                            {res::IDC_GROUP_STATUS, res::text::kStatusTimerRunning},
                                            {res::IDC_GROUP_STATUS, res::text::kStatusTimerStopped}}));
    add(Measure(res::SetTimerTemplate()));
    add(Measure(res::AboutTemplate()));
    add(Measure(res::FolderDialogTemplate()));
    add(Measure(res::RenewListTemplate()));
    for (const ui::DialogTemplate* page :
         {&res::Page1Template(), &res::Page2Template(), &res::Page3Template(), &res::Page4Template()}) {
        add(Measure(*page));
    }
    std::string all;
    for (const std::string& misfit : misfits) all += misfit + "\n";
    EXPECT_TRUE(misfits.empty()) << all;
}

// The sheet itself: its buttons, its tabs with their captions in full, and each page as the
// sheet shows it.
TEST_F(TextFitTest, TheOptionsSheetShowsEveryTabAndPageInFull) {
    // As the program opens it, with the settings' defaults.
    COption sheet(nullptr, settings::Settings{}, false);
    Watchdog watchdog([&] {
        if (QWidget* window = FindWindow(QStringLiteral("詳細設定"))) window->close();
    });
    std::vector<std::string> misfits;
    QStringList shownTabs;
    int page = 0;
    User user([&] {
        QWidget* window = FindWindow(QStringLiteral("詳細設定"));
        QTabBar* tabs = window != nullptr ? window->findChild<QTabBar*>() : nullptr;
        if (tabs == nullptr) return false;
        if (page == 0) {
            misfits = Misfits(view, sheet, "sheet");
            for (int i = 0; i < tabs->count(); ++i) {
                const QRect tab = tabs->tabRect(i);
                if (tab.right() >= tabs->width()) misfits.push_back("tab " + std::to_string(i) + " outside the bar");
                if (tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) > tab.width()) {
                    misfits.push_back("tab " + std::to_string(i) + " narrower than its caption");
                }
                shownTabs << tabs->tabText(i);
            }
        }
        if (page < sheet.GetPageCount()) {
            tabs->setCurrentIndex(page);
            if (sheet.GetActiveIndex() != page) return false;
            for (std::string& misfit : Misfits(view, sheet.GetPage(page), "sheet page " + std::to_string(page))) {
                misfits.push_back(misfit);
            }
            ++page;
            return false;
        }
        QTest::mouseClick(FindButton(window, QStringLiteral("キャンセル")), Qt::LeftButton);
        return true;
    });
    EXPECT_EQ(sheet.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(shownTabs, (QStringList{QStringLiteral("壁紙リスト"), QStringLiteral("配置方法"),
                                      QStringLiteral("タスクトレイ"), QStringLiteral("ホットキー")}));
    std::string all;
    for (const std::string& misfit : misfits) all += misfit + "\n";
    EXPECT_TRUE(misfits.empty()) << all;
    EXPECT_FALSE(watchdog.Fired());
}

// A control whose text does not fit grows to the right as far as its text needs, but never
// over another control, out of the group box around it or out of the dialog.
TEST_F(TextFitTest, AControlGrowsToItsTextWhereNothingStandsInTheWay) {
    const std::string longText = "とても長いチェックボックスの文字列";
    ScriptedDialog dialog(SimpleTemplate(
        "伸びる", {{1, ui::WindowKind::CheckBox, longText, 10, 10, 40, 10, ui::WS_TABSTOP, 0},
                  {2, ui::WindowKind::PushButton, "隣", 60, 10, 30, 12, ui::WS_TABSTOP, 0},
                  {3, ui::WindowKind::CheckBox, longText, 10, 40, 40, 10, ui::WS_TABSTOP, 0},
                  {-1, ui::WindowKind::GroupBox, "枠", 5, 30, 100, 30, 0},
                  {4, ui::WindowKind::CheckBox, longText, 10, 70, 40, 10, ui::WS_TABSTOP, 0},
                  {5, ui::WindowKind::CheckBox, "短い", 10, 85, 60, 10, ui::WS_TABSTOP, 0}}));
    Watchdog watchdog([&] { dialog.EndDialog(ui::IDCANCEL); });
    QRect nextToButton, inGroup, free, shortOne, button, group;
    int needed = 0;
    User user([&] {
        QWidget* window = view.WidgetOf(dialog);
        if (window == nullptr || !window->isVisible()) return false;
        nextToButton = view.WidgetOf(*dialog.GetDlgItem(1))->geometry();
        button = view.WidgetOf(*dialog.GetDlgItem(2))->geometry();
        inGroup = view.WidgetOf(*dialog.GetDlgItem(3))->geometry();
        free = view.WidgetOf(*dialog.GetDlgItem(4))->geometry();
        shortOne = view.WidgetOf(*dialog.GetDlgItem(5))->geometry();
        needed = view.WidgetOf(*dialog.GetDlgItem(4))->sizeHint().width();
        dialog.EndDialog(ui::IDOK);
        return true;
    });
    dialog.DoModal();
    Units units(JapaneseFont(9));
    EXPECT_EQ(nextToButton.right(), button.left() - 1) << "up to its neighbour";
    EXPECT_LT(inGroup.right(), units.Rect(5, 30, 100, 30).right()) << "inside the group box's frame";
    EXPECT_GT(inGroup.width(), units.Px(40));
    EXPECT_EQ(free.width(), std::min(needed, units.Px(200) - free.left())) << "as wide as its text, inside the dialog";
    EXPECT_EQ(shortOne, units.Rect(10, 85, 60, 10)) << "a text that fits leaves the control as the template has it";
    EXPECT_FALSE(watchdog.Fired());
}

}  // namespace
}  // namespace qtviewtest
