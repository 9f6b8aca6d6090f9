// The box "ログイン時に起動する" of the real program's options sheet on a real X server: checked
// with a click the server delivers and OK, the autostart entry runs this program; cleared and
// OK, the entry is gone.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <string>
#include <vector>

#include "ProgramOnX.h"
#include "QtViewTestSupport.h"
#include "res/OptionPageTemplates.h"
#include "res/Resources.h"

namespace {

using namespace xtest;

// The control of that name on the page shown (pages reuse ids, so others share the name).
QAbstractButton* ShownButton(const QString& title, const QString& name) {
    QWidget* sheet = qtviewtest::FindWindow(title);
    if (sheet == nullptr) return nullptr;
    for (QAbstractButton* button : sheet->findChildren<QAbstractButton*>(name)) {
        if (button->isVisible()) return button;
    }
    return nullptr;
}

// A step that clicks the sheet's button once it is shown.
Steps::Step ClickInSheet(XClient& x, const QString& title, const QString& name) {
    return [&x, title, name] {
        QAbstractButton* button = ShownButton(title, name);
        if (button == nullptr) return false;
        x.Click(CentreOf(button));
        return true;
    };
}

// Opens the sheet, turns to the task tray page, clicks the box and takes it with OK; `checked`
// is what the box showed after the click.
std::vector<Steps::Step> ClickTheBoxAndOk(ProgramOnX& program, XClient& x, bool& checked) {
    const QString title = QStringLiteral("詳細設定");
    const QString box = ControlName(res::page3::IDC_START_AT_LOGIN);
    return {
        ClickButton(program, x, res::IDC_OPTIONS),
        UntilFocused(title),
        Do([&x] { x.Chord({kControlL}, kTab); }),
        Do([&x] { x.Chord({kControlL}, kTab); }),
        UntilFocusOn(ControlName(res::page3::IDC_TO_TASK_TRAY)),
        ClickInSheet(x, title, box),
        UntilFocusOn(box),
        Do([&checked, title, box] { checked = ShownButton(title, box)->isChecked(); }),
        ClickInSheet(x, title, ControlName(ui::IDOK)),
        UntilGone(title),
    };
}

TEST(StartAtLoginOnX, CheckedWithOkWritesTheEntryAndClearedWithOkTakesItAway) {
    if (!OnXServer()) GTEST_SKIP() << "needs an X server and Qt's xcb platform";
    ProgramOnX program("interval=30\r\n[OPTION]\r\nWatchDir=0\r\n");
    XClient x;
    ASSERT_TRUE(x.IsOpen());
    const std::string entry = "autostart/tavolin.desktop";

    bool checkedFirst = false;
    bool written = false;
    std::string text;
    bool checkedAgain = true;
    std::vector<Steps::Step> script = ClickTheBoxAndOk(program, x, checkedFirst);
    script.push_back(Do([&] {
        written = program.dir.Exists(entry);
        if (written) text = program.dir.Read(entry);
    }));
    for (Steps::Step& step : ClickTheBoxAndOk(program, x, checkedAgain)) script.push_back(std::move(step));
    RunSteps(program, QStringLiteral("詳細設定"), std::move(script));

    EXPECT_TRUE(checkedFirst);
    ASSERT_TRUE(written);
    EXPECT_NE(text.find("\nExec=" + program.dir.File("tavolin") + "\n"), std::string::npos) << text;
    EXPECT_FALSE(checkedAgain);
    EXPECT_FALSE(program.dir.Exists(entry));
}

}  // namespace
