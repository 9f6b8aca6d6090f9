// The keyboard user of the real program on a real X server: keys pressed through the server
// (XTEST), never a click into the window they go to. A dialog opens with the keyboard where
// the user types first; in the options sheet Tab goes from the tab row through the page's
// controls in template order to OK and キャンセル, and Ctrl+Tab takes the focus to the first
// control of the page it turns to.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QWindow>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramOnX.h"
#include "QtViewTestSupport.h"
#include "base/IniFile.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/OptionPageTemplates.h"
#include "res/Resources.h"

// Names of widgets as text in the failure messages.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using namespace xtest;

constexpr xcb_keysym_t kDigit7 = 0x37;
constexpr xcb_keysym_t kDigit5 = 0x35;

QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
}

// The program started, the keys pressed by the steps while its loop runs, and the program ended
// after the last step; a step that never comes fails the test, and what is open is closed.
class KeyboardOnX : public testing::Test {
protected:
    void SetUp() override {
        if (!OnXServer()) GTEST_SKIP() << "needs an X server and Qt's xcb platform";
        ASSERT_TRUE(x.IsOpen());
    }

    void Run(const QString& window, std::vector<Steps::Step> script) { RunSteps(program, window, std::move(script)); }

    int Setting(const char* section, const char* key) const {
        return base::IniFile(program.dir.File("Tavolin.ini")).GetInt(section, key, -1);
    }

    ProgramOnX program{"interval=30\r\n[OPTION]\r\nWatchDir=0\r\n"};
    XClient x;
};

// The interval dialog's OK comes first in its tab order, yet what the user types at once is
// the new interval, and Enter takes it.
TEST_F(KeyboardOnX, TheIntervalDialogTakesTheFirstValueTyped) {
    const QString title = QStringLiteral("タイマー設定");
    Run(title, {
        ClickButton(program, x, res::IDC_SET_INTERVAL),
        UntilFocused(title),
        Do([&] {
            x.Chord({}, kDigit7);
            x.Chord({}, kDigit5);
            x.Chord({}, kReturn);
        }),
        UntilGone(title),
    });
    EXPECT_EQ(Setting("MAIN", "interval"), 75);
}

// From the tab row, where the sheet opens, Tab goes through the first page's tab stops in the
// order of its template, then OK and キャンセル, and back to the tab row; Enter there is OK.
TEST_F(KeyboardOnX, TabGoesFromTheTabRowThroughThePageToOkAndCancel) {
    std::vector<QString> expected;
    for (const ui::ControlTemplate& control : res::Page1Template().controls) {
        if (control.style & ui::WS_TABSTOP) expected.push_back(ControlName(control.id));
    }
    expected.push_back(ControlName(ui::IDOK));
    expected.push_back(ControlName(ui::IDCANCEL));
    expected.push_back(QStringLiteral("tabRow"));

    const QString title = QStringLiteral("詳細設定");
    QString opened;
    std::vector<QString> visited;
    int polls = 0;
    std::vector<Steps::Step> script{
        ClickButton(program, x, res::IDC_OPTIONS),
        UntilFocused(title),
        Do([&] { opened = FocusName(); }),
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        script.push_back(Do([&] {
            polls = 0;
            x.Chord({}, kTab);
        }));
        // The focus moves on, or is given half a second to.
        script.push_back([&, i] {
            const QString before = i == 0 ? opened : visited.back();
            if (FocusName() == before && ++polls < 25) return false;
            visited.push_back(FocusName());
            return true;
        });
    }
    script.push_back(Do([&] { x.Chord({}, kReturn); }));
    script.push_back(UntilGone(title));
    Run(title, std::move(script));

    EXPECT_EQ(opened, QStringLiteral("tabRow")) << "the sheet opens with the focus on its tab row";
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(Setting("OPTION", "CancelRate"), 75) << "Enter on the tab row is OK, which writes every option";
}

// Ctrl+Tab and Ctrl+Shift+Tab put the focus on the first control of the page they turn to, so
// the keys that follow act there: Space checks "中央に表示" and "起動時にタスクトレイに格納する",
// a combination goes into the first hot key, and Enter takes it all.
TEST_F(KeyboardOnX, CtrlTabFocusesTheFirstControlOfThePage) {
    const QString title = QStringLiteral("詳細設定");
    auto checked = [] {
        auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        return button != nullptr && button->isChecked();
    };
    Run(title, {
        ClickButton(program, x, res::IDC_OPTIONS),
        UntilFocused(title),
        Do([&] { x.Chord({kControlL}, kTab); }),
        UntilFocusOn(ControlName(res::page2::IDC_CENTRE)),
        Do([&] { x.Chord({}, kSpace); }),
        checked,
        Do([&] { x.Chord({kControlL}, kTab); }),
        UntilFocusOn(ControlName(res::page3::IDC_TO_TASK_TRAY)),
        Do([&] { x.Chord({kControlL}, kTab); }),
        UntilFocusOn(ControlName(res::page4::IDC_HOTKEY1)),
        Do([&] { x.Chord({kControlL, kShiftL}, kF3); }),
        [] {
            auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return field != nullptr && field->text() == QStringLiteral("Ctrl + Shift + F3");
        },
        Do([&] { x.Chord({kControlL, kShiftL}, kTab); }),
        UntilFocusOn(ControlName(res::page3::IDC_TO_TASK_TRAY)),
        Do([&] { x.Chord({}, kSpace); }),
        checked,
        Do([&] { x.Chord({}, kReturn); }),
        UntilGone(title),
    });
    EXPECT_EQ(Setting("OPTION", "Style"), 0);
    EXPECT_EQ(Setting("OPTION", "ToTaskTray"), 1);
    EXPECT_EQ(Setting("OPTION", "HotKey1 Mod"), 6);
    EXPECT_EQ(Setting("OPTION", "HotKey1 ID "), 0x72);
}

}  // namespace
