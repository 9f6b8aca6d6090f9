// The framework's loop running under Qt: a worker's message answered while a message box is
// open, timers ticking under a modal dialog without the UI thread spinning, popup menus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "ui/Menu.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"

#include "QtViewTestSupport.h"

namespace qtviewtest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr ui::UINT kOpenBox = ui::WM_USER + 10;
constexpr ui::UINT kFromWorker = ui::WM_USER + 11;

// While a message box is open and the UI thread sleeps, a worker's SendMessage wakes it and is
// answered at once; the box then closes with its OK button.
TEST_F(QtViewTest, WorkerSendIsAnsweredWhileAMessageBoxIsOpen) {
    ScriptedDialog owner(SimpleTemplate("オーナー"));
    std::thread worker;
    std::atomic<bool> boxShown{false};
    std::atomic<long long> reply{0};
    std::atomic<Clock::rep> sentAt{0};
    Clock::time_point handledAt{};
    bool inBox = false;
    bool handledInBox = false;
    int boxResult = 0;

    auto clickOk = [] {
        if (QPushButton* ok = FindButton(FindWindow(QStringLiteral("Tavolin")), QStringLiteral("OK"))) {
            QTest::mouseClick(ok, Qt::LeftButton);
        }
    };
    Watchdog watchdog([&] {
        boxShown = true;
        clickOk();
        owner.EndDialog(ui::IDCANCEL);
    });
    owner.onInit = [&] { owner.PostMessage(kOpenBox); };
    owner.On(kOpenBox, [&](ui::WPARAM, ui::LPARAM) -> std::optional<ui::LRESULT> {
        worker = std::thread([&] {
            while (!boxShown) std::this_thread::sleep_for(1ms);
            // Let the UI thread settle into its wait first.
            std::this_thread::sleep_for(50ms);
            sentAt = Clock::now().time_since_epoch().count();
            reply = owner.SendMessage(kFromWorker);
            QMetaObject::invokeMethod(qApp, clickOk, Qt::QueuedConnection);
        });
        inBox = true;
        boxResult = ui::MessageBox("ワーカーを待っています", ui::MB_OK, &owner);
        inBox = false;
        owner.EndDialog(ui::IDOK);
        return 0;
    });
    owner.On(kFromWorker, [&](ui::WPARAM, ui::LPARAM) -> std::optional<ui::LRESULT> {
        handledAt = Clock::now();
        handledInBox = inBox;
        return 42;
    });
    // The user only looks for the box; after that nothing but the worker wakes the UI thread.
    User user([&] {
        if (FindButton(FindWindow(QStringLiteral("Tavolin")), QStringLiteral("OK")) == nullptr) return false;
        boxShown = true;
        return true;
    });

    EXPECT_EQ(owner.DoModal(), ui::IDOK);
    if (worker.joinable()) worker.join();
    EXPECT_EQ(reply.load(), 42);
    EXPECT_TRUE(handledInBox);
    EXPECT_EQ(boxResult, ui::IDOK);
    auto latency = handledAt - Clock::time_point(Clock::duration(sentAt.load()));
    EXPECT_LT(latency, 500ms);
    EXPECT_FALSE(watchdog.Fired());
}

// A timer of the owner keeps ticking on the steady clock while a modal dialog is open, and
// the UI thread sleeps between ticks instead of spinning.
TEST_F(QtViewTest, TimerTicksWhileAModalDialogIsOpen) {
    constexpr ui::UINT kOpenChild = ui::WM_USER + 20;
    constexpr int kTicks = 8;
    ScriptedDialog owner(SimpleTemplate("オーナー"));
    ui::Dialog child(SimpleTemplate("子ダイアログ"), &owner);
    Watchdog watchdog([&] {
        child.EndDialog(ui::IDCANCEL);
        owner.EndDialog(ui::IDCANCEL);
    });
    int ticks = 0;
    bool childOpen = false;
    int ticksInChild = 0;
    Clock::time_point firstTick{}, lastTick{};
    double firstCpu = 0, lastCpu = 0;
    owner.onInit = [&] {
        owner.SetTimer(1, 30);
        owner.PostMessage(kOpenChild);
    };
    owner.On(kOpenChild, [&](ui::WPARAM, ui::LPARAM) -> std::optional<ui::LRESULT> {
        childOpen = true;
        child.DoModal();
        childOpen = false;
        owner.KillTimer(1);
        owner.EndDialog(ui::IDOK);
        return 0;
    });
    owner.On(ui::WM_TIMER, [&](ui::WPARAM, ui::LPARAM) -> std::optional<ui::LRESULT> {
        ++ticks;
        if (childOpen) ++ticksInChild;
        if (ticksInChild == 2) {
            firstTick = Clock::now();
            firstCpu = ThreadCpuSeconds();
        }
        if (ticksInChild == kTicks) {
            lastTick = Clock::now();
            lastCpu = ThreadCpuSeconds();
            child.EndDialog(ui::IDOK);
        }
        return 0;
    });

    EXPECT_EQ(owner.DoModal(), ui::IDOK);
    EXPECT_FALSE(watchdog.Fired());
    ASSERT_GE(ticksInChild, kTicks);
    double wall = std::chrono::duration<double>(lastTick - firstTick).count();
    EXPECT_GE(wall, 0.030 * (kTicks - 2) * 0.95);
    EXPECT_LT(lastCpu - firstCpu, wall / 2) << "the UI thread was busy while it had nothing to do";
}

// A popup menu shows the menu's items (grayed ones disabled) without stopping the loop; Esc
// dismisses it, a click on an item chooses it and the command reaches the owner.
TEST_F(QtViewTest, PopupMenuIsDismissedOrChosen) {
    constexpr ui::UINT kShowMenu = ui::WM_USER + 30;
    ScriptedDialog dialog(SimpleTemplate("メニュー"));
    Watchdog watchdog([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* menu = qobject_cast<QMenu*>(widget); menu != nullptr && menu->isVisible()) menu->close();
        }
        dialog.EndDialog(-1);
    });
    ui::Menu menu;
    menu.AppendMenu(ui::MF_STRING, 100, "次の壁紙(&N)");
    menu.AppendMenu(ui::MF_SEPARATOR);
    menu.AppendMenu(ui::MF_STRING | ui::MF_GRAYED, 101, "壁紙をはがす(&R)");
    menu.AppendMenu(ui::MF_STRING, 102, "終了(&X)");
    std::vector<bool> tracked;
    int actionCount = 0;
    bool grayedDisabled = false;
    dialog.onInit = [&] { dialog.PostMessage(kShowMenu); };
    dialog.On(kShowMenu, [&](ui::WPARAM, ui::LPARAM) -> std::optional<ui::LRESULT> {
        tracked.push_back(ui::TrackPopupMenu(menu, ui::TPM_RIGHTBUTTON, {40, 40}, dialog));
        tracked.push_back(ui::TrackPopupMenu(menu, ui::TPM_RIGHTBUTTON, {40, 40}, dialog));
        return 0;
    });
    dialog.On(ui::WM_COMMAND, [&](ui::WPARAM wParam, ui::LPARAM) -> std::optional<ui::LRESULT> {
        if (ui::LoWord(wParam) != 102) return std::nullopt;
        dialog.EndDialog(55);
        return 0;
    });
    int shown = 0;
    User user([&] {
        QMenu* open = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* candidate = qobject_cast<QMenu*>(widget); candidate != nullptr && candidate->isVisible()) {
                open = candidate;
            }
        }
        if (open == nullptr) return false;
        if (++shown == 1) {
            actionCount = static_cast<int>(open->actions().size());
            grayedDisabled = !open->actions().at(2)->isEnabled();
            QTest::keyClick(open, Qt::Key_Escape);
            return false;
        }
        QAction* exit = open->actions().at(3);
        QTest::mouseClick(open, Qt::LeftButton, Qt::NoModifier, open->actionGeometry(exit).center());
        return true;
    });
    EXPECT_EQ(dialog.DoModal(), 55);
    EXPECT_EQ(tracked, (std::vector<bool>{false, true}));
    EXPECT_EQ(actionCount, 4);
    EXPECT_TRUE(grayedDisabled);
    EXPECT_FALSE(watchdog.Fired());
}

}  // namespace
}  // namespace qtviewtest
