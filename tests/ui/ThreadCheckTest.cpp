#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TestApp.h"
#include "TestDialogs.h"
#include "ui/ListBox.h"
#include "ui/Messages.h"
#include "ui/ThreadCheck.h"

namespace {

using testing_support::RecordingDialog;
using testing_support::TestApp;

void OnWorker(const std::function<void()>& call) {
    std::thread worker(call);
    worker.join();
}

struct UiOnlyCall {
    const char* name;
    // What the abort message must say: the call, named as the program names it.
    const char* expected;
    std::function<void(TestApp&, RecordingDialog&)> call;
};

// Each of these is the UI thread's alone; made from a worker it ends the program with a
// message naming it.
TEST(ThreadCheck, AUiOnlyCallFromAWorkerAbortsNamingTheCall) {
    if (!ui::kThreadChecks) GTEST_SKIP() << "thread checks are compiled into debug builds only";
    // The death test runs in a freshly started copy of this program, which is safe with the
    // threads the test starts (the default style forks whatever threads exist).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<UiOnlyCall> calls = {
        {"timer set", "ui::Window::SetTimer\\(.* called off the UI thread",
         [](TestApp&, RecordingDialog& dialog) { dialog.SetTimer(1, 1000); }},
        {"timer killed", "ui::Window::KillTimer\\(.* called off the UI thread",
         [](TestApp&, RecordingDialog& dialog) { dialog.KillTimer(1); }},
        {"control looked up", "ui::Window::GetDlgItem\\(.* called off the UI thread",
         [](TestApp&, RecordingDialog& dialog) { dialog.GetDlgItem(testing_support::kListId); }},
        {"window procedure run directly", "ui::Window::WindowProc\\(.* called off the UI thread",
         [](TestApp&, RecordingDialog& dialog) { dialog.WindowProc(testing_support::kWorkerMessage, 1, 0); }},
        {"window created", "ui::Window::Create\\(.* called off the UI thread",
         [](TestApp&, RecordingDialog& dialog) {
             RecordingDialog other(&dialog);
             other.StartModal();
         }},
        {"window destroyed", "ui::Window::DestroyWindow\\(.* called off the UI thread",
         [](TestApp&, RecordingDialog& dialog) { dialog.DestroyWindow(); }},
        {"messages dispatched", "ui::MessageLoop::RunUntilIdle\\(.* called off the UI thread",
         [](TestApp& app, RecordingDialog&) { app.Runtime().Loop().RunUntilIdle(); }},
    };
    TestApp app;
    app.User().OnDialog(500, {});
    RecordingDialog dialog;
    dialog.StartModal();
    ui::Window* list = dialog.GetDlgItem(testing_support::kListId);
    ASSERT_NE(list, nullptr);
    for (const UiOnlyCall& row : calls) {
        SCOPED_TRACE(row.name);
        EXPECT_DEATH(OnWorker([&] { row.call(app, dialog); }), row.expected);
    }
    // The list box's own procedure, reached directly rather than through a message.
    EXPECT_DEATH(OnWorker([&] { list->WindowProc(ui::LB_GETCOUNT, 0, 0); }),
                 "ui::Window::WindowProc\\(.* called off the UI thread");
    dialog.FinishModalRun();
}

// What a worker may do: send and post to a window, and use a control through its reference.
TEST(ThreadCheck, MessagesFromAWorkerPassTheCheck) {
    TestApp app;
    app.User().OnDialog(500, {});
    RecordingDialog dialog;
    dialog.StartModal();
    ui::ListBox list(dialog.GetDlgItem(testing_support::kListId));
    std::atomic<bool> done{false};
    std::thread worker([&] {
        dialog.PostMessage(ui::WM_TIMER, 7);
        list.AddString("壁紙.png");
        dialog.SendMessage(testing_support::kWorkerMessage, 2, 0);
        done = true;
    });
    ASSERT_TRUE(app.PumpUntil([&] { return done.load(); }));
    worker.join();
    app.Pump();
    EXPECT_EQ(list.GetAllTexts(), (std::vector<std::string>{"壁紙.png"}));
    std::sort(dialog.m_log.begin(), dialog.m_log.end());
    EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"timer 7", "worker 2"}));
    dialog.FinishModalRun();
}

}  // namespace
