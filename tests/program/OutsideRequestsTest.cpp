// What is asked of the running program from outside its windows: a second start brings it to
// the front, the session's end makes it quit as "終了" does. And where no tray runs, the window
// is never hidden where nothing can reach it.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "ProgramFixture.h"
#include "TestFiles.h"
#include "res/OptionPageTemplates.h"
#include "res/Resources.h"
#include "res/TrayMenu.h"
#include "ui/Input.h"
#include "ui/PropertySheet.h"
#include "ui/Runtime.h"

namespace {

using testing_support::TestApp;
using testing_support::Wallpapers;
namespace act = headless::act;

// The program with two entries and the settings given; the tray runs unless the test says not.
struct Fixture {
    TestApp app;
    CWallpaperDlg* w = nullptr;
    explicit Fixture(const std::string& settings = "", bool trayRuns = true) {
        Wallpapers walls(app.Dir());
        walls.WriteList(walls.Make({"a.png", "b.png"}));
        app.Dir().Write("Tavolin.ini", settings);
        app.Tray().SetAvailable(trayRuns);
        w = &app.StartProgram();
    }
    void Ask(platform::Request request) {
        app.Requests().Deliver(request);
        app.Pump();
    }
    bool Shown() const { return w->IsWindowVisible() && !w->IsIconic(); }
    bool OnTaskBarOnly() const { return w->IsWindowVisible() && w->IsIconic(); }
    std::string Ini() { return testing_support::ReadBytes(app.Dir().File("Tavolin.ini")); }
};

// What the program says on stderr while the object lives.
class StandardError {
public:
    StandardError() : m_old(std::cerr.rdbuf(m_text.rdbuf())) {}
    ~StandardError() { std::cerr.rdbuf(m_old); }
    std::string Text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
    std::streambuf* m_old;
};

TEST(SecondStart, BringsTheWindowBackFromTheTray) {
    Fixture f("[OPTION]\r\nToTaskTray=1\r\n");
    ASSERT_FALSE(f.w->IsWindowVisible());
    ASSERT_TRUE(f.app.Tray().IsShown());
    f.Ask(platform::Request::Show);
    EXPECT_TRUE(f.Shown());
    EXPECT_FALSE(f.app.Tray().IsShown()) << "as from the icon: the icon goes";
    EXPECT_EQ(&ui::Runtime::Current().Focus()->GetTopLevel(), f.w);
}

// A request that came while the program was still starting waits for the window.
TEST(SecondStart, ARequestBeforeTheWindowExistsIsCarriedOutOnceItDoes) {
    TestApp app;
    app.Requests().Deliver(platform::Request::Show);
    app.Dir().Write("Tavolin.ini", "[OPTION]\r\nToTaskTray=1\r\n");
    CWallpaperDlg& w = app.StartProgram();
    app.Pump();
    EXPECT_TRUE(w.IsWindowVisible());
}

// With a dialog open (here the options sheet, opened from the tray while the window is hidden)
// the dialog comes to the front, its focus where the user left it; the hidden window stays so.
TEST(SecondStart, BringsAnOpenDialogToTheFront) {
    Fixture f("[OPTION]\r\nToTaskTray=1\r\n");
    ui::Window* sheet = nullptr;
    ui::Window* box = nullptr;
    ui::Window* focusFromElsewhere = nullptr;
    ui::Window* focusKept = nullptr;
    bool mainShown = true;
    const auto show = [&] { f.app.Requests().Deliver(platform::Request::Show); };
    f.app.User().OnPropertySheet({
        act::SelectTab(2),
        // The user went to another program: nothing of ours has the focus.
        act::Do([&](ui::Window& top) {
            sheet = &top;
            ui::Runtime::Current().SetFocus(nullptr);
            show();
        }),
        act::Do([&](ui::Window&) { focusFromElsewhere = ui::Runtime::Current().Focus(); }),
        act::Do([&](ui::Window& top) {
            box = headless::FindControl(top, res::page3::IDC_TO_TASK_TRAY);
            box->SetFocus();
            show();
        }),
        act::Do([&](ui::Window&) {
            focusKept = ui::Runtime::Current().Focus();
            mainShown = f.w->IsWindowVisible();
        }),
        act::PressEscape(),
    });
    f.w->PostMessage(ui::WM_COMMAND, ui::MakeWParam(static_cast<ui::WORD>(res::ID_SETTINGS), 0));
    f.app.Pump();
    EXPECT_TRUE(f.app.User().Failures().empty());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(focusFromElsewhere, sheet);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(focusKept, box);
    EXPECT_FALSE(mainShown);
}

TEST(SessionEnd, QuitEndsTheProgramAsExitDoes) {
    Fixture f;
    const std::string before = f.Ini();
    f.Ask(platform::Request::Quit);
    f.app.WaitForProgramEnd();
    EXPECT_FALSE(f.w->IsCreated());
    EXPECT_EQ(f.Ini(), before);
}

// With dialogs open, each is cancelled as its close box would, so nothing half-chosen is
// stored, and the program then ends.
TEST(SessionEnd, QuitCancelsWhatIsOpenAndEnds) {
    Fixture f;
    f.app.User().OnPropertySheet({
        act::SelectTab(2),
        act::Click(res::page3::IDC_TO_TASK_TRAY),
        act::Click(res::page3::IDC_START_AT_LOGIN),
        act::Do([&](ui::Window&) { f.app.Requests().Deliver(platform::Request::Quit); }),
    });
    const std::string before = f.Ini();
    ASSERT_TRUE(ui::input::Click(*f.w->GetDlgItem(res::IDC_OPTIONS)));
    f.app.WaitForProgramEnd();
    EXPECT_FALSE(f.w->IsCreated());
    EXPECT_EQ(f.Ini(), before);
    EXPECT_FALSE(f.app.Dir().Exists("autostart/tavolin.desktop"));
}

TEST(NoTray, AStartInTheTrayLeavesTheWindowMinimisedOnTheTaskBar) {
    StandardError stderrText;
    Fixture f("[OPTION]\r\nToTaskTray=1\r\n", false);
    EXPECT_TRUE(f.OnTaskBarOnly());
    EXPECT_NE(stderrText.Text().find("no system tray found"), std::string::npos) << stderrText.Text();
    f.Ask(platform::Request::Show);
    EXPECT_TRUE(f.Shown());
}

// Minimised without a tray the window stays on the task bar, and is said so once; the icon is
// there all the same and shows when a tray comes.
TEST(NoTray, MinimisingLeavesTheWindowOnTheTaskBarUntilATrayComes) {
    StandardError stderrText;
    Fixture f("", false);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ui::input::PressMinimize(*f.w));
        f.app.Pump();
        EXPECT_TRUE(f.OnTaskBarOnly());
        f.Ask(platform::Request::Show);
        EXPECT_TRUE(f.Shown());
    }
    const std::string told = stderrText.Text();
    EXPECT_EQ(told.find("no system tray found"), told.rfind("no system tray found")) << "once: " << told;

    ASSERT_TRUE(ui::input::PressMinimize(*f.w));
    f.app.Pump();
    EXPECT_FALSE(f.app.Tray().DoubleClick()) << "no tray shows the icon yet";
    f.app.Tray().SetAvailable(true);
    f.app.Pump();
    EXPECT_TRUE(f.OnTaskBarOnly()) << "a tray that comes changes nothing about the window";
    ASSERT_TRUE(f.app.Tray().DoubleClick());
    f.app.Pump();
    EXPECT_TRUE(f.Shown());
}

// A tray that goes (its panel ended) would leave a window hidden behind it unreachable: the
// window comes back, minimised on the task bar.
TEST(NoTray, ATrayThatGoesGivesBackTheWindowItHid) {
    for (const char* settings : {"", "[OPTION]\r\nToTaskTray=1\r\n"}) {
        Fixture f(settings);
        if (f.w->IsWindowVisible()) {
            ASSERT_TRUE(ui::input::PressMinimize(*f.w));
            f.app.Pump();
        }
        ASSERT_FALSE(f.w->IsWindowVisible()) << settings;
        f.app.Tray().SetAvailable(false);
        f.app.Pump();
        EXPECT_TRUE(f.OnTaskBarOnly()) << settings;
        f.Ask(platform::Request::Show);
        EXPECT_TRUE(f.Shown()) << settings;
    }
}

// A shown window is left alone when a tray goes.
TEST(NoTray, ATrayThatGoesLeavesAShownWindowAlone) {
    Fixture f;
    f.app.Tray().SetAvailable(false);
    f.app.Pump();
    EXPECT_TRUE(f.Shown());
}

}  // namespace
