#include <gtest/gtest.h>

#include <chrono>

#include "ProgramFixture.h"
#include "platform/Requests.h"
#include "TestImages.h"
#include "res/Resources.h"
#include "res/SetTimerTemplate.h"
#include "res/TrayMenu.h"
#include "ui/Input.h"

namespace {

using namespace std::chrono_literals;
using testing_support::MakeImage;
using testing_support::TestApp;
using testing_support::Wallpapers;
namespace act = headless::act;

constexpr const char* kRunning = "ステータス - (タイマー起動中)";
constexpr const char* kStopped = "ステータス - (タイマー停止中)";

struct Fixture {
    TestApp app;
    std::vector<std::string> paths;
    CWallpaperDlg* w = nullptr;
    explicit Fixture(const std::string& settings = "[MAIN]\r\ninterval=60\r\n", bool start = true) {
        app.Screen().SetSize({640, 480});
        for (int i = 0; i < 4; ++i) {
            paths.push_back(app.Dir().File("w" + std::to_string(i) + ".png"));
            EXPECT_TRUE(MakeImage(paths.back(), 64, 48));
        }
        Wallpapers(app.Dir()).WriteList(paths);
        app.Dir().Write("Tavolin.ini", settings);
        if (start) w = &app.StartProgram();
    }
    bool TimerRuns() { return app.Runtime().Loop().HasTimer(w->Handle(), res::kRotationTimer); }
    int Current() { return app.App().List().Current(); }
    int Stored(const char* key) { return app.StoredInt("MAIN", key, -1); }
    std::string Status() { return w->GetDlgItemText(res::IDC_GROUP_STATUS); }
    void Command(ui::UINT id) {
        w->PostMessage(ui::WM_COMMAND, ui::MakeWParam(static_cast<ui::WORD>(id), 0));
        app.Pump();
    }
    headless::MenuSnapshot OpenTrayMenu() {
        // Right-clicking needs an icon: the one the window shows, or one put there for the test.
        app.Tray().Add({w->Handle(), 0, res::WM_TRAY_NOTIFY, 128, "Tavolin"});
        w->PostMessage(res::WM_TRAY_NOTIFY, 0, ui::WM_RBUTTONUP);
        app.Pump();
        return app.User().ShownMenus().back();
    }
};

TEST(RotationTimer, TicksMoveOnAndStopResumeFollowTheTable) {
    Fixture f;
    EXPECT_TRUE(f.TimerRuns());
    EXPECT_EQ(f.Status(), kRunning);
    f.app.Advance(59s);
    EXPECT_EQ(f.Current(), 0);
    f.app.Advance(1s);
    EXPECT_EQ(f.Current(), 1) << "a tick is a next";
    EXPECT_EQ(f.Stored("wallNum"), 1);

    f.Command(res::ID_STOP_TIMER);
    EXPECT_FALSE(f.TimerRuns());
    EXPECT_EQ(f.Status(), kStopped);
    EXPECT_TRUE(f.OpenTrayMenu().IsGrayed(res::ID_STOP_TIMER)) << "stopped by the user";
    f.app.Advance(10min);
    EXPECT_EQ(f.Current(), 1);

    f.Command(res::ID_RESUME_TIMER);
    EXPECT_EQ(f.Status(), kRunning);
    EXPECT_TRUE(f.OpenTrayMenu().IsGrayed(res::ID_RESUME_TIMER)) << "no longer stopped";
    f.app.Advance(60s);
    EXPECT_EQ(f.Current(), 2);

    f.Command(res::ID_REMOVE_AND_STOP);
    EXPECT_FALSE(f.TimerRuns());
    EXPECT_EQ(f.Status(), kStopped);
    EXPECT_EQ(f.app.Desktop().Last()->path, "");
}

// An interval that is not positive runs no timer, however it is started: at start-up, by
// "タイマー再開" or by hot key 3. A negative one (hand-edited) would otherwise tick without pause.
TEST(RotationTimer, AnIntervalThatIsNotPositiveRunsNoTimerEvenWhenResumed) {
    for (const char* interval : {"0", "-1", "-2147483648"}) {
        SCOPED_TRACE(interval);
        Fixture f(std::string("[MAIN]\r\ninterval=") + interval +
                  "\r\n[OPTION]\r\nHotKey3 Mod=3\r\nHotKey3 ID =114\r\n");
        EXPECT_FALSE(f.TimerRuns());
        EXPECT_EQ(f.Status(), kRunning) << "the caption says running all the same";
        f.Command(res::ID_STOP_TIMER);
        f.Command(res::ID_RESUME_TIMER);
        EXPECT_FALSE(f.TimerRuns());
        EXPECT_EQ(f.Status(), kRunning);
        EXPECT_FALSE(f.OpenTrayMenu().IsGrayed(res::ID_STOP_TIMER));
        for (int press = 0; press < 2; ++press) {
            EXPECT_TRUE(f.app.HotKeys().Press(3, 114));
            f.app.Pump();
            EXPECT_FALSE(f.TimerRuns());
        }
        f.app.Advance(1h);
        EXPECT_EQ(f.Current(), 0) << "nothing ticked";
    }
}

TEST(HotKeys, TheFiveKeysDoTheirActions) {
    Fixture f("[MAIN]\r\ninterval=60\r\n[OPTION]\r\nHotKey1 Mod=3\r\nHotKey1 ID =112\r\nHotKey2 Mod=3\r\nHotKey2 ID =113\r\n"
              "HotKey3 Mod=3\r\nHotKey3 ID =114\r\nHotKey4 Mod=3\r\nHotKey4 ID =115\r\nHotKey5 Mod=3\r\nHotKey5 ID =116\r\n");
    auto press = [&](unsigned vk) {
        EXPECT_TRUE(f.app.HotKeys().Press(3, vk));
        f.app.Pump();
    };
    press(112);
    EXPECT_EQ(f.Current(), 1);
    press(113);
    EXPECT_EQ(f.Current(), 0);

    press(114);  // hot key 3: stop
    EXPECT_FALSE(f.TimerRuns());
    EXPECT_EQ(f.Status(), kStopped);
    f.app.Advance(30s);
    press(114);  // and resume with a full period
    EXPECT_TRUE(f.TimerRuns());
    EXPECT_EQ(f.Status(), kRunning);
    f.app.Advance(59s);
    EXPECT_EQ(f.Current(), 0);
    f.app.Advance(1s);
    EXPECT_EQ(f.Current(), 1);

    press(115);  // hot key 4: wallpaper off, timer left running
    EXPECT_EQ(f.app.Desktop().Last()->path, "");
    EXPECT_TRUE(f.TimerRuns());
    f.app.Advance(60s);
    EXPECT_EQ(f.app.Desktop().Last()->path, f.paths[2]) << "the next tick brings a wallpaper back";

    press(116);  // hot key 5: off and stopped
    EXPECT_EQ(f.app.Desktop().Last()->path, "");
    EXPECT_FALSE(f.TimerRuns());
    EXPECT_TRUE(f.OpenTrayMenu().IsGrayed(res::ID_STOP_TIMER)) << "stopped by the user";
}

TEST(HotKeys, ACombinationHeldElsewhereIsSilentlyNotRegistered) {
    Fixture f("[OPTION]\r\nHotKey1 Mod=2\r\nHotKey1 ID =65\r\n", false);
    f.app.HotKeys().TakeByOtherProgram(2, 65);
    f.w = &f.app.StartProgram();
    EXPECT_FALSE(f.app.HotKeys().IsRegistered(f.w->Handle(), 1));
    EXPECT_TRUE(f.app.User().MessageBoxTexts().empty());
}

// `tavolin --next` and its kin do what the five hot keys do, whether keys are set or not.
TEST(ShellCommands, DoWhatTheHotKeysDoWithNoKeySet) {
    Fixture f;
    ASSERT_EQ(f.app.HotKeys().RegisteredCount(), 0u);
    auto ask = [&](platform::Request request) {
        f.app.Requests().Deliver(request);
        f.app.Pump();
    };
    ask(platform::Request::Next);
    EXPECT_EQ(f.Current(), 1);
    EXPECT_EQ(f.app.Desktop().Last()->path, f.paths[1]);
    ask(platform::Request::Previous);
    EXPECT_EQ(f.Current(), 0);
    ask(platform::Request::ToggleTimer);
    EXPECT_FALSE(f.TimerRuns());
    EXPECT_EQ(f.Status(), kStopped);
    ask(platform::Request::ToggleTimer);
    EXPECT_TRUE(f.TimerRuns());
    EXPECT_EQ(f.Status(), kRunning);
    ask(platform::Request::Remove);
    EXPECT_EQ(f.app.Desktop().Last()->path, "");
    EXPECT_TRUE(f.TimerRuns());
    ask(platform::Request::Next);
    ask(platform::Request::RemoveStopTimer);
    EXPECT_EQ(f.app.Desktop().Last()->path, "");
    EXPECT_FALSE(f.TimerRuns());
    EXPECT_EQ(f.Stored("wallNum"), 1);
}

// A command that comes while the list still loads (a key pressed at login) is carried out once
// the start-up is through, after the start-up wallpaper, in the order the commands came.
TEST(ShellCommands, ThoseThatComeDuringTheStartUpWaitForIt) {
    Fixture f("[MAIN]\r\ninterval=60\r\n", false);
    CWallpaperDlg& w = f.app.BeginProgram();
    f.w = &w;
    w.SendMessage(res::WM_REQUEST, static_cast<ui::WPARAM>(platform::Request::Next));
    w.SendMessage(res::WM_REQUEST, static_cast<ui::WPARAM>(platform::Request::Next));
    w.SendMessage(res::WM_REQUEST, static_cast<ui::WPARAM>(platform::Request::ToggleTimer));
    ASSERT_FALSE(f.app.StartupComplete());
    EXPECT_EQ(f.Current(), 0) << "nothing moved while busy";
    f.app.PumpUntil([&] { return f.app.StartupComplete(); });
    f.app.Pump();
    EXPECT_EQ(f.Current(), 2);
    ASSERT_GE(f.app.Desktop().Calls().size(), 3u);
    const auto& calls = f.app.Desktop().Calls();
    EXPECT_EQ(calls[calls.size() - 3].path, f.paths[0]) << "the start-up wallpaper first";
    EXPECT_EQ(calls.back().path, f.paths[2]);
    EXPECT_FALSE(f.TimerRuns());
}

TEST(TrayMenu, GrayingFollowsBusyAndTimerState) {
    Fixture f("[MAIN]\r\ninterval=60\r\n", false);
    CWallpaperDlg& w = f.app.BeginProgram();  // still loading
    f.w = &w;
    f.app.Tray().Add({w.Handle(), 0, res::WM_TRAY_NOTIFY, 128, "Tavolin"});
    // Handled at once, before the loader's message: the menu shows while start-up is busy.
    w.SendMessage(res::WM_TRAY_NOTIFY, 0, ui::WM_RBUTTONUP);
    ASSERT_FALSE(f.app.StartupComplete());
    ASSERT_FALSE(f.app.User().ShownMenus().empty());
    const headless::MenuSnapshot busy = f.app.User().ShownMenus().back();
    for (ui::UINT id : {res::ID_NEXT, res::ID_PREV, res::ID_SETTINGS, res::ID_STOP_TIMER, res::ID_RESUME_TIMER,
                        res::ID_REMOVE_WALLPAPER, res::ID_REMOVE_AND_STOP}) {
        EXPECT_TRUE(busy.IsGrayed(id)) << id;
    }
    for (ui::UINT id : {res::ID_OPEN_MAIN, res::ID_ABOUT, res::ID_EXIT}) EXPECT_FALSE(busy.IsGrayed(id)) << id;

    f.app.PumpUntil([&] { return f.app.StartupComplete(); });
    headless::MenuSnapshot running = f.OpenTrayMenu();
    EXPECT_FALSE(running.IsGrayed(res::ID_STOP_TIMER));
    EXPECT_TRUE(running.IsGrayed(res::ID_RESUME_TIMER));
    EXPECT_FALSE(running.IsGrayed(res::ID_NEXT));
    f.Command(res::ID_STOP_TIMER);
    headless::MenuSnapshot stopped = f.OpenTrayMenu();
    EXPECT_TRUE(stopped.IsGrayed(res::ID_STOP_TIMER));
    EXPECT_FALSE(stopped.IsGrayed(res::ID_RESUME_TIMER));
    ASSERT_EQ(stopped.entries.size(), 13u);
    EXPECT_EQ(stopped.entries[0].text, "メイン画面を開く");
    EXPECT_EQ(stopped.entries[8].text, "壁紙なし＋タイマー停止");
}

TEST(TrayMenu, ChosenCommandsReachTheWindow) {
    Fixture f;
    f.app.User().OnPopupMenu([](const headless::MenuSnapshot&) { return res::ID_NEXT; });
    f.OpenTrayMenu();
    f.app.Pump();
    EXPECT_EQ(f.Current(), 1);
    f.app.User().OnPopupMenu([](const headless::MenuSnapshot&) { return res::ID_EXIT; });
    f.OpenTrayMenu();
    f.app.WaitForProgramEnd();
    EXPECT_FALSE(f.w->IsCreated());
}

TEST(Tray, MinimisingHidesBehindTheIconAndADoubleClickBringsItBack) {
    Fixture f;
    ASSERT_TRUE(ui::input::PressMinimize(*f.w));
    f.app.Pump();
    EXPECT_FALSE(f.w->IsWindowVisible());
    EXPECT_TRUE(f.app.Tray().IsShown());
    ASSERT_TRUE(f.app.Tray().DoubleClick());
    f.app.Pump();
    EXPECT_TRUE(f.w->IsWindowVisible());
    EXPECT_FALSE(f.w->IsIconic());
    EXPECT_FALSE(f.app.Tray().IsShown());
}

TEST(Tray, AStartInTheTrayShowsTheWindowOnlyFromTheTray) {
    Fixture f("[OPTION]\r\nToTaskTray=1\r\n");
    f.w->ShowWindow(ui::SW_SHOWNORMAL);
    EXPECT_FALSE(f.w->IsWindowVisible());
    f.Command(res::ID_OPEN_MAIN);
    EXPECT_TRUE(f.w->IsWindowVisible());
    EXPECT_FALSE(f.app.Tray().IsShown());
    f.w->ShowWindow(ui::SW_HIDE);
    f.w->ShowWindow(ui::SW_SHOWNORMAL);
    EXPECT_TRUE(f.w->IsWindowVisible()) << "once opened from the tray, the window shows like any other";
}

TEST(IntervalDialog, OkCancelAndRefusals) {
    Fixture f;
    f.app.User().OnDialog(res::IDD_SETTIMER, {
        act::Do([](ui::Window& top) { EXPECT_EQ(headless::FindControl(top, res::IDC_SECONDS)->GetWindowText(), "60"); }),
        act::Type(res::IDC_SECONDS, "10000"),
        act::PressEnter(),
        act::Type(res::IDC_SECONDS, "abc"),
        act::PressEnter(),
        act::Type(res::IDC_SECONDS, "9998"),
        act::StepUpDown(res::IDC_SECONDS_SPIN, +1),
        act::StepUpDown(res::IDC_SECONDS_SPIN, +1),
        act::PressEnter(),
    });
    f.app.Advance(30s);
    ASSERT_TRUE(ui::input::Click(*f.w->GetDlgItem(res::IDC_SET_INTERVAL)));
    f.app.Pump();
    EXPECT_EQ(f.app.User().MessageBoxTexts(),
              (std::vector<std::string>{"0 から 9999 までの整数を入力してください。", "整数を入力してください。"}));
    EXPECT_EQ(f.w->GetDlgItemText(res::IDC_EDIT_INTERVAL), "9999");
    EXPECT_EQ(f.Stored("interval"), 9999);
    EXPECT_EQ(f.app.Runtime().Loop().TimerPeriod(f.w->Handle(), res::kRotationTimer), 9999000u);

    // Cancel keeps the interval, writes it again and restarts the countdown; a stopped timer stays stopped.
    f.Command(res::ID_STOP_TIMER);
    f.app.User().OnDialog(res::IDD_SETTIMER, {act::Type(res::IDC_SECONDS, "5"), act::PressEscape()});
    f.w->OnSetInterval();
    EXPECT_EQ(f.w->GetDlgItemText(res::IDC_EDIT_INTERVAL), "9999");
    EXPECT_FALSE(f.TimerRuns());
    f.app.User().OnDialog(res::IDD_SETTIMER, {act::Type(res::IDC_SECONDS, "0"), act::Click(ui::IDOK)});
    f.w->OnSetInterval();
    EXPECT_EQ(f.Stored("interval"), 0);
    EXPECT_EQ(f.Status(), kStopped) << "the caption is not changed by the dialog";
}

TEST(IntervalDialog, TicksGoOnWhileItIsOpen) {
    Fixture f;
    f.app.User().OnDialog(res::IDD_SETTIMER, {
        act::Advance(f.app.Clock(), 60s),
        act::WaitUntil([&] { return f.Current() == 1; }),
        act::PressEscape(),
    });
    f.w->OnSetInterval();
    EXPECT_EQ(f.Current(), 1);
}

TEST(AboutBox, FromTheSystemMenuAndTheTrayMenu) {
    Fixture f;
    int shown = 0;
    f.app.User().OnDialog(res::IDD_ABOUTBOX, {act::Do([&](ui::Window& top) {
                                                  ++shown;
                                                  EXPECT_EQ(top.GetWindowText(), "バージョン情報 Tavolin");
                                              }),
                                              act::Click(ui::IDOK)},
                          2);
    ASSERT_TRUE(ui::input::ChooseSystemCommand(*f.w, res::IDM_ABOUTBOX));
    f.app.Pump();
    f.Command(res::ID_ABOUT);
    EXPECT_EQ(shown, 2);
}

}  // namespace
